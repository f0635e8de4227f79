#pragma once

#include <string>
#include <vector>

#include "combat/model/damage_type.h"
#include "combat/model/enemy_stat.h"
#include "combat/model/entity_type.h"
#include "combat/model/stat_name.h"
#include "engine/assets/content.h"

/// The numbers and texts of one character, class, enemy or boss.
class BaseStatScobj final : public Config {
 public:
  using StatName = ::StatName;

  void Describe(Fields& fields) override;

  int GetStatValue(StatName stat) const { return Stats[stat]; }
  /// `Stats` holds the values of level 1.
  int GetEnemyStatValue(StatName stat, int level) const;

  /// In the current language.
  std::string GetPlayerName() const;
  std::string GetPlayerDes() const;

  std::string Stat_ID;
  EntityType stat_entityType = EntityType::Player;
  std::string Stat_name_zh, Stat_name_en, Stat_name_zh_tw;
  std::string Stat_des, Stat_des_en, Stat_des_zh_tw;
  /// Template paths; a character has one for each skin.
  std::vector<std::string> Stat_PrefabPath;

  StatTable<int> Stats;
  StatTable<float> Stats_up_perLevel;
  float MoveSpeedBouns = 1;
  float Grip = 2;
  bool FlyingMob = false;

  // Characters and classes.
  int UnLockCoin = 10000;
  std::vector<std::string> RandomDialog;
  std::vector<std::string> item_on_game_start;
  std::string Skill_ID;
  /// Bonuses that it brings into a run, paired by position.
  std::vector<DamageType> UpCardName;
  std::vector<float> UpCardValues;
  std::vector<ExtraStat> UpExtraNames;
  std::vector<float> UpExtraValues;

  // Enemies.
  EnemyStat Stat_enemyStat;
  float MeleeDmgReduction = 0;
  float RangedDmgReduction = 0;
  float ElementalDmgReduction = 0;
  float MinionDmgReduction = 0;
  float SpecialDmgReduction = 0;
  float ExplosionDmgReduction = 0;
};
