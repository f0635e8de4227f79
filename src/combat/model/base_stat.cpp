/*
 * Holds an entity's base and temporary stats and reports changes to it. Single changes write the
 * table, make the entity forget its kept stats if move speed is concerned, and then report the
 * amount. Bulk edits of the values report nothing and only make it forget. Level growth gathers as
 * fractions and enters through ChangeStatValue, so it is reported like other changes.
 */
#include "combat/model/base_stat.h"

#include "combat/model/entity.h"
#include "combat/model/stat_config.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"

using enum StatName;

BaseStat::BaseStat(const BaseStatScobj* config, Entity* entity)
    : m_stat(config->Stats),
      stat_entity(entity),
      m_Scobj(config),
      stat_entityType(config->stat_entityType),
      Stat_ID(config->Stat_ID),
      SkillID(config->Skill_ID) {
  // It may take the place of a block that has just gone.
  if (entity) entity->ForgetKeptStats();
}

BaseStat::BaseStat(const BaseStatScobj* config, const BaseStat& bonuses, Entity* entity) : BaseStat(config, entity) {
  for (StatName stat : kAllStats) m_stat[stat] += bonuses.GetStatValue(stat);
  // Comes after the loop, so that bonus maximum health counts towards the starting health.
  m_stat[stat_current_hp] = m_stat[stat_max_hp];
  AddPowerUpStatValue(bonuses.up_perLevel);
  Stat_enemyStat = config->Stat_enemyStat;

  EnemyCtrl* run = EnemyCtrl::Instance();
  // Without a run the block itself is already complete; only the run's modifiers are skipped.
  if (!run) return;
  for (const auto& [stat, amount] : bonuses.GetExtraUpValues()) run->ChangeSpecialValues(stat, amount);
  for (const auto& [type, amount] : bonuses.GetCardUpValues()) run->ChangeTypeDmg(type, amount);
}

void BaseStat::SetStatValue(StatName stat, int value) {
  if (stat == stat_current_hp) value = std::min(value, m_stat[stat_max_hp]);
  // Subtracted as doubles, since the difference of two ints may not fit an int. Health of 80 set
  // to 150 with a maximum of 100 reports 20.
  const int change = Cut(static_cast<double>(value) - std::exchange(m_stat[stat], value));
  Touched(stat);
  if (stat_entity) stat_entity->OnStatValueChanged(stat, change);
}

void BaseStat::ChangeStatValue(StatName stat, int amount) {
  if (stat == stat_current_hp) amount = HealthChange(amount);
  m_stat[stat] = SaturatingAdd(m_stat[stat], amount);
  Touched(stat);
  if (stat_entity) stat_entity->OnStatValueChanged(stat, amount);
}

// Clamps the resulting health and returns the difference: at 90 of 100, a heal of 30 comes to 10,
// and at 20, a loss of 50 comes to -20. The player's heals are multiplied first; losses are not.
// The maximum here includes its temporary part.
int BaseStat::HealthChange(int wanted) const {
  const EnemyCtrl* run = EnemyCtrl::Instance();
  if (wanted > 0 && stat_entityType == EntityType::Player && run) {
    wanted = Cut(run->GetSpecialValue(ExtraStat::RecoverHpBouns) * wanted);
  }
  const int now = m_stat[stat_current_hp];
  return std::max(0, std::min(SaturatingAdd(now, wanted), GetStatValue(stat_max_hp))) - now;
}

// Goes through the change, so that the entity hears the difference: from 5 to 8 reports 3.
void BaseStat::SetTempStatValue(StatName stat, int value) { ChangeTempStatValue(stat, value - m_tempStat[stat]); }

void BaseStat::ChangeTempStatValue(StatName stat, int amount) {
  m_tempStat[stat] += amount;
  Touched(stat);
  if (stat_entity) stat_entity->OnTempStatValueChanged(stat, amount);
}

void BaseStat::AddBaseStatValue(const StatTable<int>& amounts) {
  for (StatName stat : kAllStats) m_stat[stat] += amounts[stat];
  if (stat_entity) stat_entity->ForgetKeptStats();
}

void BaseStat::AddPowerUpStatValue(const StatTable<float>& growth) {
  for (StatName stat : kAllStats) up_perLevel[stat] += growth[stat];
}

void BaseStat::ReSet() {
  m_stat = {};
  m_tempStat = {};
  if (stat_entity) stat_entity->ForgetKeptStats();
}

// Call it after writing the table, so that whatever the entity works out next rests on the new
// value.
void BaseStat::Touched(StatName stat) const {
  if (stat_entity && stat == stat_move_speed) stat_entity->ForgetKeptStats();
}

void BaseStat::RemoveEntity() {
  if (stat_entity) stat_entity->ForgetKeptStats(true);
  // Cleared last, since the call above still needs the pointer.
  stat_entity = nullptr;
}

void BaseStat::LevelUp(float bonus) {
  for (StatName stat : kAllStats) {
    if (up_perLevel[stat] == 0) continue;
    upvalues_[stat] += RandomFloat(0.75f, 1.25f) * bonus * up_perLevel[stat];
    // With 1.5 gathered, 1 point is paid out and 0.5 stays. Rounding down also suits negative
    // growth: -0.3 takes a point away and leaves 0.7, so the remainder stays between 0 and 1.
    const int points = Floor(upvalues_[stat]);
    if (points == 0) continue;
    upvalues_[stat] -= points;
    ChangeStatValue(stat, points);
  }
}

void BaseStat::UpdateStat() {
  for (StatName stat : kAllStats) ChangeStatValue(stat, 0);
}

std::string BaseStat::Stat_name() const { return m_Scobj ? m_Scobj->GetPlayerName() : ""; }
std::string BaseStat::Stat_des() const { return m_Scobj ? m_Scobj->GetPlayerDes() : ""; }
