#pragma once

#include <string>
#include <vector>

#include "combat/model/damage_type.h"
#include "combat/model/stat_name.h"
#include "engine/assets/content.h"

class PowerUpSc;

/// A permanent upgrade, bought level by level with the coins that runs pay. The level is kept in the save.
class PowerUps {
 public:
  enum class PowerType { BaseValue, CardDmg, SpecialValue };

  explicit PowerUps(const PowerUpSc& config) : sc(&config) {}

  int maxLevel() const;
  int currentLevel() const;
  /// 0 at the top level.
  int nextRequireCoin() const;

  // In the current language.
  std::string GetPowerName() const;
  /// Empty at level 0.
  std::string powerDes() const;
  std::string powerDesNext() const;

  /// Buys the next level; false without the coins, or at the top.
  bool OnLevelUp() const;
  /// Sells the last level for what it cost; false at level 0.
  bool OnLevelDown() const;
  /// Adds its bonus to those with which the next run starts.
  void OnEnterSelectPage() const;

  const PowerUpSc* sc;

 private:
  std::string BonusText(int level) const;
  void Trade(int levels, int coins) const;
};

class PowerUpSc final : public Config {
 public:
  void Describe(Fields& fields) override;

  /// Its key in the save; its icon is "Icon_upgrade_" followed by this.
  std::string poweredID;
  PowerUps::PowerType powerType = PowerUps::PowerType::BaseValue;
  // What it raises: one of these, by its type.
  StatName UpStatNames = StatName::stat_max_hp;
  DamageType UpCardName = DamageType::Melee;
  ExtraStat UpExtraName = ExtraStat::DamageBouns;

  int maxLevel = 1;
  /// Entry L is the price of leaving level L.
  std::vector<int> levelUpRequireCoins;
  /// Entry L - 1 is the whole bonus at level L: the first for a `BaseValue`, and the second, a share, for the others.
  std::vector<int> UpValues;
  std::vector<float> UpValuesF;
};
