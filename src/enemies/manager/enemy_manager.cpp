/*
 * Holds the numbers that shape a run: modifiers, damage multipliers, the horde's strength and the
 * running scene events. Initialisation sets the starting strength from the difficulty, subscribes
 * to game events and schedules two waves; after that, passing minutes make the horde stronger.
 * Strength and modifiers are stored unlimited and held to their bounds by the getters, so callers
 * should read them through those.
 */
#include "enemies/manager/enemy_manager.h"

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/loop/timers.h"
#include "enemies/events/scene_event.h"
#include "engine/assets/fields.h"
#include "game/records/settings.h"

REGISTER_CLASS(EnemyCtrl);

namespace {

// The value a run begins with, and the bounds applied on reading.
struct Modifier {
  float start, min, max;
};

// Rows are looked up by the enum's number, so their order must match that of ExtraStat.
constexpr Modifier kModifiers[kExtraStatCount] = {
    {1, 0.25f, 4},     // DamageBouns
    {0, -1, 0.8f},     // DamageReduction
    {0, 0, 1},         // LifeSteal
    {1, 0, 4},         // LevelUpBouns
    {0.05f, 0, 0.5f},  // LevelUpHpBouns
    {1, 0.25f, 4},     // InummeTime
    {1, 0, 3},         // AutoRecoverSpeed
    {1, 0, 3},         // RecoverHpBouns
    {0, 0, 3},         // ExplosionBouns
    {1, 0.25f, 5},     // DebuffPower
    {1, 0, 4},         // DropGold
    {1, 0, 4},         // GaindExp
    {0, 0, 1},         // RecoverHpWhenBlock
    {0, 0, 1},         // RecoverHpWhenDodge
    {0, 0, 1},         // DoubleExplosionRate
    {1, 0.5f, 3},      // ItemPower
};

// Guards the array lookups, since the enum also has members that hold no value.
bool HasValue(ExtraStat stat) { return static_cast<int>(stat) < kExtraStatCount; }
bool HasMultiplier(DamageType type) { return static_cast<int>(type) < kMultipliedDamageTypes; }

}  // namespace

EnemyCtrl::EnemyCtrl() {
  for (int i = 0; i < kExtraStatCount; ++i) extraValues[i] = kModifiers[i].start;
  // One is neutral for a multiplier.
  DmgTypeBouns.fill(1);
}

void EnemyCtrl::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(GameTime, BaseLevel, BaseLvUp, BaseEnemyPower, BaseEnemySpd, enemiesMaxCount, addenemiesPerMinute);
}

void EnemyCtrl::Init() {
  constexpr float kGainPerDifficulty = 0.125f;
  constexpr int kMonsterWavesAtMs[] = {300'000, 600'000};

  SingletonMonoDes::Init();
  const int aboveBaseline = SettingMgr::Instance().setting_GameDifficulty() - SettingMgr::kBaselineDifficulty;
  // Four steps above the baseline add 4 * 0.125 = 0.5 to both speed and power.
  enemySpawnSpeed = BaseEnemySpd + aboveBaseline * kGainPerDifficulty;
  enemyPower = BaseEnemyPower + aboveBaseline * kGainPerDifficulty;

  Listen(Events::EnemyDied, {this, &EnemyCtrl::OnKillEnemy});
  Listen(Events::BossKilledAsEnemy, {this, &EnemyCtrl::OnKillEnemy});
  Listen(Events::MinutePassed, {this, &EnemyCtrl::OnMinutePassed});
  Listen(Events::GameLost, {this, &EnemyCtrl::OnGameOver});
  Listen(Events::GameWon, {this, &EnemyCtrl::OnGameOver});
  for (const int time : kMonsterWavesAtMs) {
    After(time, {this, [this] { AddSceneEventObj("ZombineWave", SceneEventObj::kSeconds); }});
  }
}

void EnemyCtrl::OnMinutePassed(int minute) {
  constexpr float kSpawnSpeedGain = 0.06f;
  constexpr float kPowerGain = 0.034f;
  constexpr int kGuardMs = 1000;

  if (minute <= 0 || IsOpen) return;
  IsOpen = true;
  After(kGuardMs, {this, [this] { IsOpen = false; }});

  const float difficulty = SettingMgr::Instance().DiffycultBouns();
  enemySpawnSpeed += difficulty * kSpawnSpeedGain;
  enemyPower += difficulty * kPowerGain;
  // The rise itself grows with the minute. With the default values the cap goes from 36 to 60,
  // 108, 180, 276 and 396, and is then held at 400.
  enemiesMaxCount = std::min(MaxEnemiesInMap, enemiesMaxCount + minute * addenemiesPerMinute);
}

float EnemyCtrl::GetSpecialValue(ExtraStat stat) const {
  if (!HasValue(stat)) return 0;
  const Modifier& limits = kModifiers[static_cast<int>(stat)];
  // A stored damage bonus of 5 reads as 4. Taking 2 away later gives 3, not 2, because the excess
  // was kept.
  return std::clamp(extraValues[stat], limits.min, limits.max);
}

void EnemyCtrl::ChangeSpecialValues(ExtraStat stat, float value) {
  if (HasValue(stat)) extraValues[stat] += value;
}

void EnemyCtrl::SetSpecialValues(ExtraStat stat, float value) {
  if (HasValue(stat)) extraValues[stat] = value;
}

float EnemyCtrl::GetTypeDmg(DamageType type) const { return HasMultiplier(type) ? DmgTypeBouns[type] : 1; }

void EnemyCtrl::ChangeTypeDmg(DamageType type, float value) {
  if (HasMultiplier(type)) DmgTypeBouns[type] += value;
}

// The floor keeps enemies from losing all their power, however much is subtracted.
float EnemyCtrl::GetEnemyPower() const { return std::max(enemyPower, 0.2f); }
// Half of the change from 1 takes effect: a stored 1.5 reads as 1.25, and the upper limit of 3 is
// reached at 5.
float EnemyCtrl::GetEnemySpawnSpeed() const { return std::clamp((enemySpawnSpeed - 1) * 0.5f + 1, 0.f, 3.f); }
float EnemyCtrl::GetEnemyTimeScale() const { return std::clamp(enemyTimeScale, 0.f, 3.f); }

void EnemyCtrl::SetCanLifeSteal(bool allowed) {
  constexpr int kPauseMs = 100;

  // The timer starts only on the change from allowed to forbidden, so further calls during the
  // pause do not prolong it.
  if (canlifeSteal && !allowed) After(kPauseMs, {this, [this] { canlifeSteal = true; }});
  canlifeSteal = allowed;
}

void EnemyCtrl::AddSceneEventObj(const std::string& name, float addTime) {
  if (SceneEventObj* running = sceneEventObjs.Get(name)) {
    // One event runs per name. A second request lengthens it and triggers it again instead of
    // adding another overlay.
    running->duration += addTime;
    running->ReTriggerScene();
    return;
  }
  const Node* overlay = Instantiate(NeedTemplate(name));
  SceneEventObj* event = overlay ? overlay->Get<SceneEventObj>() : nullptr;
  // A missing template or one without the event component is dropped quietly, and nothing is
  // recorded.
  if (!event) return;
  // Name and duration are filled in before the trigger, so the event can rely on them when it
  // starts.
  event->ID = name;
  event->duration = addTime;
  event->OnTriggerScene();
  sceneEventObjs[name] = event;
}

bool EnemyCtrl::RemoveSceneEvent(const std::string& name) {
  // The overlay is switched off, not destroyed, and a later request under this name creates a new
  // one.
  if (SceneEventObj* event = sceneEventObjs.Get(name)) event->node->SetActive(false);
  return sceneEventObjs.Erase(name);
}
