// How an enemy takes a hit.

#include "combat/feedback/floating_text.h"
#include "core/events/events.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"
#include "player/character/player.h"

namespace {

// The most that one hit can steal, as a share of the player's maximum health.
constexpr float kWoundStealCap = 0.02f;
// The same cap for a killing hit: against a player with 100 maximum health a kill restores at most
// 10, a wound at most 2.
constexpr float kKillStealCap = 0.1f;

// Null for a hit that has no `hitbrodercaster`, so a result that is not null also proves that
// pointer usable.
Entity* AttackerOf(const DmgInfo& info) { return info.hitbrodercaster ? info.hitbrodercaster->HitSource() : nullptr; }

// `lifeSteal` counts twice, as the percent chance to steal and as thousandths of the damage
// stolen. With 20, a hit of 300 has about a 20% chance to steal 300 * 20 / 1000 = 6, which the
// wound cap cuts to 4 if the player's maximum health is 200.
void StealLife(const DmgInfo& info, int damage, float capShare) {
  if (info.lifeSteal <= 0) return;
  EnemyCtrl& run = *EnemyCtrl::Instance();
  Rouge_Player* player = GameMgr::Instance().player;
  if (!player || !run.CanLifeSteal() || RandomInt(0, 100) >= info.lifeSteal) return;

  // Only a roll that succeeds uses up this run-wide permission; a failed one leaves it for the
  // next hit.
  run.SetCanLifeSteal(false);
  const int stolen = Cut(static_cast<double>(damage) * info.lifeSteal / 1000);
  const int cap = Cut(player->MaxHp() * capShare);
  player->HealHp(stolen > cap ? cap : std::max(1, stolen), info.hitbrodercaster);
}

void AddToRunTotal(int damage) {
  int& total = GameMgr::Instance().DealDamageSummary;
  total = SaturatingAdd(total, damage);
}

}  // namespace

bool Rouge_Enemy::OnHit(const DmgInfoPtr& record) {
  if (IsDie()) {
    if (!HasDie) Die();
    return false;
  }
  if (IsImmune()) return false;

  // A listener may replace the pointer that the caller holds.
  const DmgInfoPtr info = record;
  info->hitReciver = this;
  info->killTarget = false;
  if (Entity* attacker = AttackerOf(*info); attacker && info->dmg_tag != DamageType::Special) {
    attacker->eventManager.TriggerEvent(EntityEvents::AboutToDamageEnemy, info);
  }

  // A listener may also have killed it, and it is killed only once.
  const int health = Hp();
  // Health and damage are both read after the event, so what listeners changed counts. The floor
  // of 1 keeps full reduction from making a hit harmless, and makes the result false if a listener
  // has already brought health to 0.
  const int damage = std::max(1, ReduceDmg(*info));
  if (health > 0) {
    SetHp(health - damage);
    // The record tells what was really taken: 50 damage against 30 health leaves 30 here, while
    // `FallToHit` still gets the full 50.
    info->dmg_dmg = std::min(damage, health);
    damage < health ? SurviveHit(info, damage) : FallToHit(info, damage);
  }
  info->ResetDmgInfo();
  return damage < health;
}

void Rouge_Enemy::SurviveHit(const DmgInfoPtr& info, int damage) {
  StealLife(*info, damage, kWoundStealCap);
  if (info->hitbrodercaster) info->hitbrodercaster->AddValue(damage);
  if (Entity* attacker = AttackerOf(*info)) attacker->eventManager.TriggerEvent(EntityEvents::DamagedEnemy, info);
  AddToRunTotal(damage);
  ShowDamage(damage, info->dmg_crit);
  RecoilFrom(*info);
}

// Credits the attacker and the run total with the health removed, but steals life by the full
// damage. The removed amount is copied first, because listeners are handed the same record and
// could change it.
void Rouge_Enemy::FallToHit(const DmgInfoPtr& info, int damage) {
  const int removed = info->dmg_dmg;
  if (Entity* attacker = AttackerOf(*info)) {
    info->hitbrodercaster->AddValue(removed);
    attacker->eventManager.TriggerEvent(EntityEvents::KilledEnemy, info);
    Raise(Events::EnemyKilled, info);
  }
  AddToRunTotal(removed);
  ShowDamage(removed, info->dmg_crit);
  StealLife(*info, damage, kKillStealCap);

  // A listener above may already have brought about the death. Leaving here keeps the kill from
  // being counted, and `Die` from being called, a second time.
  if (HasDie) return;
  info->killTarget = true;
  // Set before `Die`, so that whatever the death starts can already read it.
  LastKillTag = info->dmg_tag;
  if (info->hitbrodercaster) ++info->hitbrodercaster->KillCount;
  Die();
}

void Rouge_Enemy::RecoilFrom(const DmgInfo& info) {
  constexpr float kWeakestKnock = 0.1f;
  constexpr float kShortestKnock = 0.15f;

  const int defence = Stat(StatName::stat_knockback_def);
  // Defence works as a percentage: a knockback of 2 against 50 defence leaves 1. The test below
  // takes the size alone, so a negative knockback still moves the enemy, the other way.
  const float power = info.dmg_knockback * (100 - defence) / 100;
  if (defence >= 100 || std::abs(power) < kWeakestKnock) return;

  Vec2 direction = info.dmg_knockDir;
  // A hit without a direction pushes away from where it landed. If it has no hit point either, the
  // direction stays zero.
  if (direction == kZero && info.dmg_hitpoint != kZero) direction = Normalized(Position() - info.dmg_hitpoint);
  GetKnocked({direction, power, std::max(kShortestKnock, (1 - defence) * 0.3f / 100)});
}

// Sent through `OnHit`, so reduction, immunity and death apply as for other hits, but the
// `Special` tag skips the `AboutToDamageEnemy` event. A share of 0.25 of 2000 maximum health asks
// for 500.
void Rouge_Enemy::StandFling(IHitbrodercaster* item, float share) {
  if (item && m_baseStat) OnHit(NewDmgInfo(Cut(MaxHp() * share), false, 0, DamageType::Special, item, true, 1));
}

void Rouge_Enemy::ShowDamage(int damage, bool crit) {
  constexpr float kSumSeconds = 0.5f;
  constexpr float kFollowSeconds = 0.55f;
  constexpr float kHeight = 1.1f;

  // The setting matters only when a new number is needed; one already overhead goes on adding up.
  if (!m_dmgtext && SettingMgr::Instance().setting_ShowDmgText()) m_dmgtext = DmgText::Take();
  if (!m_dmgtext) return;
  m_dmg = SaturatingAdd(m_dmg, damage);
  // Each hit restarts the countdown: 10 and then 15 within half a second show as 25, and a later
  // hit starts afresh.
  m_dmg_duration = kSumSeconds;
  m_dmgtext->InitText(m_dmg, node, kUp * (ActualSize() * kHeight), crit, kFollowSeconds, ActualSize());
  if (HasDie) DeleteDmgText();
}

void Rouge_Enemy::AgeDmgText(float deltaTime) {
  m_dmg_duration -= deltaTime;
  if (m_dmg_duration <= 0) DeleteDmgText();
}

void Rouge_Enemy::DeleteDmgText() {
  m_dmg = 0;
  // The pointer is cleared along with the sum, so the next hit takes a new text and does not write
  // into the one drifting off.
  if (m_dmgtext) std::exchange(m_dmgtext, nullptr)->Detach();
}
