#pragma once

#include <string>
#include <vector>

#include "combat/model/damage_type.h"
#include "combat/model/stat_name.h"
#include "engine/assets/content.h"

class Entity;
struct FieldValue;

/// A value for each level of an item. Content writes a list, or one number for all levels.
struct PerLevel {
  /// Index 0 is level 1.
  float operator[](int index) const { return values[std::clamp(index, 0, Count(values) - 1)]; }

  std::vector<float> values{0};
  bool listed = false;
};
void Read(const FieldValue& value, PerLevel& field);

/// The config of one item or consumable: its texts, its values by level, its price, and what buying it grants.
class ItemScobj final : public Config {
 public:
  void Describe(Fields& fields) override;

  // In the current language.
  const std::string& GetItemName() const;
  const std::string& GetItemBaseDes() const;
  /// A line of notes on what it cannot do, or nothing.
  std::string GetOtherDes() const;
  std::string GetItemfullDes() const { return GetOtherDes() + GetItemBaseDes(); }
  /// What level `index` + 2 brings.
  std::string GetItemLevelUpDes(int index) const;
  /// The codex's text.
  std::string GetItemLibraryDes() const;
  std::string GetItemTag() const;

  /// Grants what one purchase of a consumable gives for good.
  void ChangeValue(Entity* player) const;
  /// Grants what it gives while it is active, and takes that back.
  void ChangeTempValue(Entity* player) const { GrantTemporary(player, 1); }
  void RemoveTmpValue(Entity* player) const { GrantTemporary(player, -1); }

  /// Also names its class (`id_script`), this config (`id_sc`), its icon (`Icon_id`) and its templates' folder.
  std::string item_ID;
  std::string item_name, item_name_en, item_name_zh_tw;
  /// Both Chinese languages share the first.
  std::string InGameDes, InGameDesEn;
  /// Entry i describes level i + 2.
  std::vector<std::string> item_All_Des, item_All_Des_en, item_All_Des_zh_tw;

  /// Its card's type in the shop, and the type of its damage.
  DamageType item_dmg_tag = DamageType::Melee;
  int item_max_level = 5;
  /// The shop's draw weight and price, by the level that is owned: entry 0 is for the first purchase.
  std::vector<int> ItemWeight{0}, itemPoint{0};
  int item_slot = 1;

  PerLevel item_basedmg;
  /// Percent, and a multiplier.
  PerLevel item_critChance, item_critDamage;
  /// Below 0 pulls. The first level's value also sets the limits: 0 to four times itself.
  PerLevel item_knockBack;
  PerLevel item_range;
  /// Seconds.
  PerLevel item_interval;
  PerLevel item_count, item_pirecing;
  PerLevel BaseLifeSteal;
  bool CanNotCrit = false;
  bool CanLifeSteal = false;

  // How much the owner's stats count.
  /// Attack, crit damage and the run's damage bonus.
  float TypeDmgBouns = 1;
  float item_critChanceModify = 0;
  float LifeStealModify = 0;
  float SpeedModify = 1;

  // The rest is for consumables.
  bool IsConsumable = false;
  /// A purchase puts `UseCount` uses into the quick-use row.
  bool IsQuickUse = false;
  int UseCount = 1;
  /// After so many purchases it leaves the shop.
  int MaxBuyCount = 3;
  /// Seconds that a use lasts, and that another use adds meanwhile.
  float EffectTime = 30;
  float EffectReAddTime = 30;
  /// It shows on the HUD from its purchase; with `AddSpecialText`, with the number of purchases.
  bool AddIcon = false;
  bool AddSpecialText = false;
  /// Atlas pages that buying it soon draws from and that the map may not hold, such as those of an enemy that it
  /// calls: the shop names them while it offers the item and once it is bought, so that they are decoded by the time
  /// it is bought, and let go if it goes unbought.
  std::vector<std::string> pagesAhead;

  /// A share of the level's experience, but at least `MinAddExp`; nothing while that is 0.
  float AddExpRate = 0;
  int MinAddExp = 0;

  /// Switches on the three pairs of lists below. Every listed damage type gets the first of `powerUpCardValue`.
  bool AddBaseValue = false;
  std::vector<StatName> powerUpStatName;
  std::vector<int> powerUpStatValue;
  std::vector<ExtraStat> powerUpSpecialName;
  std::vector<float> powerUpSpecialValue;
  std::vector<DamageType> powerUpCardName;
  std::vector<float> powerUpCardValue;
  float EnemiesSpawnSpeedValue = 0, EnemyPowerRate = 0, EnemiesTimeScale = 0;

  /// Switches on all of the same that is temporary.
  bool AddTempValue = false;
  std::vector<StatName> TmppowerUpStatName;
  std::vector<int> TmppowerUpStatValue;
  std::vector<ExtraStat> TmppowerUpSpecialName;
  std::vector<float> TmppowerUpSpecialValue;
  std::vector<DamageType> TmppowerUpCardName;
  std::vector<float> TmppowerUpCardValue;
  float TmpEnemiesSpawnSpeedValue = 0, TmpEnemyPowerRate = 0, TmpEnemiesTimeScale = 0;

 private:
  void DescribeLevels(Fields& fields);
  void DescribeGrants(Fields& fields);
  void GrantTemporary(Entity* player, int sign) const;
};
