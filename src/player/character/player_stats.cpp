/*
 * Handles what happens when the player's stats change and what changes them: healing,
 * regeneration, levels and gains from the run. The two change handlers raise the matching event
 * for permanent and temporary changes, and add floating numbers, notices or a new size where
 * needed. Modifiers that hold for the run come from EnemyCtrl.
 */
#include "combat/feedback/floating_text.h"
#include "core/audio/audio_manager.h"
#include "core/loop/timers.h"
#include "core/scene/map_needs.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "game/hud/flow_up_text.h"
#include "game/records/settings.h"
#include "game/registry/stat_names.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "player/character/player.h"

using enum StatName;

namespace {

const MapNeeds kMapNeeds("Rouge_Player", {"EnemyCtrl"});

constexpr Color kGainColor{0, 1, 0, 1};
constexpr Color kLossColor{1, 0, 0, 1};
/// In radii of the body.
constexpr float kNumberHeight = 1.25f;
constexpr float kSizeChangePerSecond = 20;

constexpr int kTopLevel = 100;
constexpr int kLevelsPerSkillLevel = 15;
const Name kSkillCard = "Item_skillMgr";

constexpr std::pair<StatName, int> kRandomGains[] = {
    {stat_max_hp, 4},       {stat_attack, 1},     {stat_armor, 1}, {stat_crit_chance, 2}, {stat_crit_damage, 4},
    {stat_attack_speed, 2}, {stat_move_speed, 4}, {stat_dodge, 2}, {stat_knockback, 4},   {stat_attack_range, 4}};

float Modifier(ExtraStat stat) { return EnemyCtrl::Instance()->GetSpecialValue(stat); }

void Announce(StatName stat, int change) {
  FlowUpTextMgr* notices = FlowUpTextMgr::Instance();
  // A missing notice manager or a change of 0 shows nothing.
  if (notices && change != 0)
    notices->AddText(Format("{0}{1:+}", GameMgr::Instance().statName->GetStatName(stat), change));
}

}  // namespace

void Rouge_Player::OnStatValueChanged(StatName stat, int change) {
  // Returns early, so health gets floating numbers but no notice.
  if (stat == stat_current_hp) {
    ShowHpChange(change);
    return Raise(Events::PlayerHpChanged, playerhp());
  }
  if (stat == stat_max_hp) {
    Raise(Events::PlayerMaxHpChanged, playerhp());
  } else if (stat != stat_size) {
    Raise(Events::PlayerStatChanged, stat);
  } else if (change != 0) {
    // A bigger change is given more time: 10 points make 0.5.
    SetSize(std::abs(change) / kSizeChangePerSecond);
  }
  Announce(stat, change);
}

// Temporary changes raise their events and resize the body in the same way, but put up no notice
// and leave the run's summaries alone.
void Rouge_Player::OnTempStatValueChanged(StatName stat, int change) {
  switch (stat) {
    case stat_max_hp: return Raise(Events::PlayerMaxHpChanged, playerhp());
    case stat_size: return SetSize(std::abs(change) / kSizeChangePerSecond);
    case stat_current_hp:
      if (change != 0) ShowNumber(Format("{0:+}", change), change > 0 ? kGainColor : kLossColor);
      return Raise(Events::PlayerHpChanged, playerhp());
    default: return Raise(Events::PlayerTempStatChanged, stat);
  }
}

void Rouge_Player::ShowHpChange(int change) {
  GameMgr& game = GameMgr::Instance();
  // Only what lies between 0 and the maximum counts.
  const int before = std::max(0, Hp() - change);
  if (const int gain = std::min(Hp(), MaxHp()) - before; gain > 0) {
    ShowNumber(Format("+{0}", gain), kGainColor);
    game.RecoverSummary = SaturatingAdd(game.RecoverSummary, gain);
  } else if (const int loss = std::min(-change, before); loss > 0) {
    ShowNumber(Format("-{0}{1}", loss, DmgReduceRate), block ? kWhite : kLossColor);
    game.GetHurtSummary = SaturatingAdd(game.GetHurtSummary, loss);
  }
}

void Rouge_Player::ShowNumber(const std::string& number, Color color) const {
  FlowText::Show(Position() + kUp * (kNumberHeight * ColliderRadius()), color, number);
}

void Rouge_Player::ShowWord(const std::string& word) const {
  FlowText::Show(Position() + kUp * (node->Scale().y / 3), kWhite, word);
}

void Rouge_Player::OnDodge(const DmgInfoPtr& /*info*/) {
  constexpr float kLeastChance = 0.01f;
  const float chance = Modifier(ExtraStat::RecoverHpWhenDodge);
  if (chance >= kLeastChance && chance > RandomFloat(0, 1)) AddHp(1);
  ShowWord(Localized("闪避", "Miss"));
}

void Rouge_Player::OnMissDamage(const DmgInfoPtr& /*info*/) { ShowWord(Localized("无效化", "Immune")); }
void Rouge_Player::OnMissDie(const DmgInfoPtr& /*info*/) { ShowWord(Localized("超越死亡", "BeyondDeath")); }

void Rouge_Player::HealHp(int amount, IHitbrodercaster* healer) { HealBy(amount, healer); }

// The argument's type picks the overload: 1 heals a single point, 1.f the whole of MaxHp.
void Rouge_Player::HealHp(float share, IHitbrodercaster* healer) { HealBy(MaxHp() * share, healer); }

void Rouge_Player::HealBy(float amount, IHitbrodercaster* healer) {
  // Rounds up, then stops at what is missing: 3 times a bonus of 1.2 gives 4, but with 2 missing
  // it heals 2. The healer is credited with that final amount.
  const int healed = std::min(MaxHp() - Hp(), Ceil(amount * Modifier(ExtraStat::RecoverHpBouns)));
  if (healed <= 0) return;
  if (healer) healer->HealValue = SaturatingAdd(healer->HealValue, healed);
  AddHp(healed);
}

void Rouge_Player::lifeRegeneration(float deltaTime) {
  constexpr float kPeriodSeconds = 2;
  constexpr float kSlowest = 0.01f, kFastest = 3;

  // Half of the bonus above 1 counts: a modifier of 2 gives speed 1.5, so a tick about every 1.33
  // seconds, and the cap of 3 is reached at 5.
  const float speed = std::min(kFastest, (Modifier(ExtraStat::AutoRecoverSpeed) - 1) * 0.5f + 1);
  if (speed <= kSlowest || LifeRegeneration() == 0) return;
  lifeRecoverTimer += speed * deltaTime;
  if (lifeRecoverTimer < kPeriodSeconds) return;
  // Keeps the surplus, so uneven frames do not slow the rhythm.
  lifeRecoverTimer -= kPeriodSeconds;

  const int amount = Stat(stat_life_regeneration);
  if (amount > 0) AddHp(amount);
  // A drain counts half, and never kills.
  if (amount < 0) SetHp(std::max(1, Hp() + amount / 2));
}

void Rouge_Player::OnLevelUp() {
  constexpr float kGrowthLostPerDifficulty = 0.0625f;
  constexpr int kLeastHeal = 2;

  // A lambda, because it must read MaxHp() at the time of the call: after a level-up it works with
  // the new maximum.
  const auto heal = [this] { return Cut(Modifier(ExtraStat::LevelUpHpBouns) * MaxHp()); };
  // At the top level just the heal is left, without the minimum of 2.
  if (Level() >= kTopLevel) return AddHp(heal());
  AddLevel(1);
  const int aboveBaseline = GameMgr::Instance().GameDiffyculty - SettingMgr::kBaselineDifficulty;
  // The excess is not cut at 0: two levels above the baseline take 0.125 off the growth, and two
  // below add as much.
  m_baseStat->LevelUp(Modifier(ExtraStat::LevelUpBouns) - kGrowthLostPerDifficulty * aboveBaseline);
  AddHp(std::max(kLeastHeal, heal()));
  Rouge_Item* skillCard = m_item_mgr->GetMyItem(kSkillCard);
  // Level() already includes the new level, so the card rises at 15, 30, 45 and so on, if the
  // player owns it.
  if (skillCard && Level() % kLevelsPerSkillLevel == 0) skillCard->LevelUpItem();
  PlaySfx(Sfx::LevelUp, 0.4f);
}

void Rouge_Player::GetRandomStat() {
  const auto [stat, gain] = RandomOf(kRandomGains);
  AddStat(stat, gain);
}

void Rouge_Player::ChangeStat(const StatInfo& info) { AddStat(info.StatName, info.StatValue); }

// Undone by adding the opposite amount, not by restoring an old value, so overlapping changes can
// end in any order. `info` is captured by copy because the reference may not outlive the event.
void Rouge_Player::ChangeTempStat(const StatInfo& info) {
  m_baseStat->ChangeTempStatValue(info.StatName, info.StatValue);
  After(info.StatChangeDuration,
        {this, [this, info] { m_baseStat->ChangeTempStatValue(info.StatName, -info.StatValue); }});
}
