#pragma once

#include <string>

#include "combat/model/damage_type.h"
#include "combat/model/enemy_stat.h"
#include "combat/model/entity_type.h"
#include "combat/model/stat_name.h"
#include "engine/base/name.h"
#include "engine/base/ordered_map.h"

class BaseStatScobj;
class Entity;

/// A request to change one of the player's stats.
struct StatInfo {
  ::StatName StatName = ::StatName::stat_max_hp;
  int StatValue = 0;
  int StatChangeDuration = 0;
};

/// A base and a temporary value for each stat. Every `Set` and `Change` tells the entity how much it really changed.
class BaseStat {
 public:
  /// An empty block, to gather the bonuses that a run starts with.
  BaseStat() = default;
  /// An enemy's or a boss's.
  BaseStat(const BaseStatScobj* config, Entity* entity);
  /// The player's, at full health. Also adds the run modifiers and damage multipliers of `bonuses` to the run.
  BaseStat(const BaseStatScobj* config, const BaseStat& bonuses, Entity* entity);

  /// Base plus temporary.
  int GetStatValue(StatName stat) const { return m_stat[stat] + m_tempStat[stat]; }
  int GetBaseStatValue(StatName stat) const { return m_stat[stat]; }

  /// Health is held to the base maximum, and may go below 0.
  void SetStatValue(StatName stat, int value);
  /// Health stays between 0 and its maximum, and the player's heals grow with `RecoverHpBouns`.
  void ChangeStatValue(StatName stat, int amount);
  void SetTempStatValue(StatName stat, int value);
  void ChangeTempStatValue(StatName stat, int amount);

  // These report nothing.
  void AddBaseStatValue(const StatTable<int>& amounts);
  void AddPowerUpStatValue(const StatTable<float>& growth);
  void AddUpBaseValue(StatName stat, int amount) { UpBaseValues[stat] += amount; }
  void AddUpExtraValues(ExtraStat stat, float amount) { UpExtraValues[stat] += amount; }
  void AddUpCardValue(DamageType type, float amount) { UpCardValues[type] += amount; }
  const OrderedMap<StatName, int>& GetUpBaseValues() const { return UpBaseValues; }
  const OrderedMap<ExtraStat, float>& GetExtraUpValues() const { return UpExtraValues; }
  const OrderedMap<DamageType, float>& GetCardUpValues() const { return UpCardValues; }
  const StatTable<float>& UpPerLevel() const { return up_perLevel; }
  EntityType Stat_entityType() const { return stat_entityType; }
  Entity* Stat_entity() const { return stat_entity; }
  void Stat_entity(Entity* entity) { stat_entity = entity; }
  /// Zeroes the base and temporary values.
  void ReSet();

  /// Grows each stat by about `bonus` times its growth, in whole points; fractions are kept for later levels.
  void LevelUp(float bonus);
  /// Reports every stat with a change of 0, so that displays refresh.
  void UpdateStat();
  void RemoveEntity();

  /// Changed only by the calls above, which tell the entity of each change to what it keeps.
  StatTable<int> m_stat;
  StatTable<int> m_tempStat;
  StatTable<float> up_perLevel;

  /// Told of every change; may be null.
  Entity* stat_entity = nullptr;
  /// Null for an empty block.
  const BaseStatScobj* m_Scobj = nullptr;
  EntityType stat_entityType = EntityType::Other;
  Name Stat_ID;
  std::string SkillID;
  EnemyStat Stat_enemyStat;

  /// From the config, in the current language.
  std::string Stat_name() const;
  std::string Stat_des() const;

  // The bonuses that a run starts with.
  OrderedMap<StatName, int> UpBaseValues;
  OrderedMap<ExtraStat, float> UpExtraValues;
  OrderedMap<DamageType, float> UpCardValues;

 private:
  void Touched(StatName stat) const;
  /// What a wanted change of health really comes to.
  int HealthChange(int wanted) const;

  /// Growth that has not yet made a whole point.
  StatTable<float> upvalues_;
};
