/*
 * Reads one item's config from content and checks it, gives its texts in the current language, and
 * applies what a consumable grants. Describe reads the plain fields before the level lists,
 * because the list checks compare lengths with item_max_level. Grants go to two places: stats to
 * the player's m_baseStat, and special values, type damage and horde changes to the EnemyCtrl
 * singleton. Permanent grants only add, while temporary ones run through one signed function, so
 * that removal mirrors the grant. The const methods leave the config itself unchanged; what they
 * change lives in the player and in EnemyCtrl.
 */
#include "items/item/item_config.h"

#include <algorithm>

#include "combat/model/entity.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/assets/sprite.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "game/registry/registry.h"
#include "game/registry/stat_names.h"

namespace {

// Returns a reference to one of its arguments, so these must outlive the call; the callers pass
// members. A language that is neither of the two Chinese ones gets the English text.
template <class T>
const T& InCurrentLanguage(const T& zh, const T& en, const T& zhTw) {
  const Language language = CurrentLanguage();
  return language == Language::zh ? zh : language == Language::zh_tw ? zhTw : en;
}

// Pairs names and values by index and stops at the shorter list. With sign -1 a value of 0.2 goes
// in as -0.2, which undoes an earlier grant.
void GrantModifiers(const std::vector<ExtraStat>& names, const std::vector<float>& values, int sign) {
  for (int i = 0; i < std::min(Count(names), Count(values)); ++i) {
    EnemyCtrl::Instance()->ChangeSpecialValues(names[i], sign * values[i]);
  }
}

void GrantTypeDamage(const std::vector<DamageType>& types, const std::vector<float>& values, int sign) {
  // Only the first value counts, for all listed types. front() on an empty list would be
  // undefined.
  if (values.empty()) return;
  for (const DamageType type : types) EnemyCtrl::Instance()->ChangeTypeDmg(type, sign * values.front());
}

void ChangeHorde(float spawnSpeed, float power, float timeScale) {
  // Smaller changes count as none, so a config that leaves these fields at 0 does not call the
  // enemy manager. Comparing the absolute value lets negative changes through, which removal
  // depends on.
  constexpr float kLeastChange = 0.001f;
  EnemyCtrl* enemies = EnemyCtrl::Instance();
  if (std::abs(spawnSpeed) >= kLeastChange) enemies->ChangeEnemySpawnSpeed(spawnSpeed);
  if (std::abs(power) >= kLeastChange) enemies->ChangeEnemyPower(power);
  if (std::abs(timeScale) >= kLeastChange) enemies->ChangeEnemyTimeScale(timeScale);
}

}  // namespace

REGISTER_CLASS(ItemScobj);

void Read(const FieldValue& value, PerLevel& field) {
  // Back to the default of a single 0, so that front() has an element to read into and nothing
  // stays from an earlier read.
  field = {};
  field.listed = value.data.kind == Data::Kind::List;
  // A lone number fills entry 0. PerLevel clamps its index to the entries it has, so this one
  // serves all levels.
  if (!field.listed) return Read(value, field.values.front());
  // An empty list would leave operator[] without an entry to clamp to.
  if (value.data.items.empty()) return value.Fail("needs an entry for each level");
  Read(value, field.values);
}

void ItemScobj::Describe(Fields& fields) {
  FIELDS(item_ID, item_name, item_name_en, item_name_zh_tw, InGameDes, InGameDesEn);
  FIELDS(item_dmg_tag, item_max_level, ItemWeight, itemPoint, item_slot, CanNotCrit, CanLifeSteal);
  FIELDS(TypeDmgBouns, item_critChanceModify, LifeStealModify, SpeedModify);
  FIELDS(IsConsumable, IsQuickUse, UseCount, MaxBuyCount, EffectTime, EffectReAddTime, AddIcon, AddSpecialText);
  FIELDS(pagesAhead);
  for (const std::string& page : pagesAhead) {
    fields.Check(std::ranges::find(AtlasPages(), page) != AtlasPages().end(), "pagesAhead",
                 "names a page that the atlas does not have");
  }
  fields.Check(!item_ID.empty(), "item_ID", "is missing");
  fields.Check(item_max_level >= 1, "item_max_level", "must be at least 1");
  // Both lists start with one 0, so leaving them out passes; an empty list in the content is what
  // fails here.
  fields.Check(!ItemWeight.empty(), "ItemWeight", "needs an entry");
  fields.Check(!itemPoint.empty(), "itemPoint", "needs an entry");
  // Must follow the read of item_max_level above, which sets the lengths that the lists need.
  DescribeLevels(fields);
  DescribeGrants(fields);
}

void ItemScobj::DescribeLevels(Fields& fields) {
  const auto numbers = [&](std::string_view field, PerLevel& list) {
    fields(field, list);
    // With item_max_level 5, a list of four entries is reported, a longer one is accepted, and a
    // lone number passes whatever the level count.
    fields.Check(!list.listed || Count(list.values) >= item_max_level, field, "needs an entry for each level");
  };
  numbers("item_basedmg", item_basedmg);
  numbers("item_critChance", item_critChance);
  numbers("item_critDamage", item_critDamage);
  numbers("item_knockBack", item_knockBack);
  numbers("item_range", item_range);
  numbers("item_interval", item_interval);
  numbers("item_count", item_count);
  numbers("item_pirecing", item_pirecing);
  numbers("BaseLifeSteal", BaseLifeSteal);

  const auto texts = [&](std::string_view field, std::vector<std::string>& list) {
    fields(field, list);
    // Level 1 has no level-up text, so five levels need four texts. An empty list is allowed:
    // GetItemLevelUpDes then falls back to the max-level string.
    fields.Check(list.empty() || Count(list) >= item_max_level - 1, field, "needs a text for each level-up");
  };
  texts("item_All_Des", item_All_Des);
  texts("item_All_Des_en", item_All_Des_en);
  texts("item_All_Des_zh_tw", item_All_Des_zh_tw);
}

void ItemScobj::DescribeGrants(Fields& fields) {
  FIELDS(AddExpRate, MinAddExp, AddBaseValue, AddTempValue);
  FIELDS(powerUpStatName, powerUpStatValue, powerUpSpecialName, powerUpSpecialValue, powerUpCardName, powerUpCardValue);
  FIELDS(TmppowerUpStatName, TmppowerUpStatValue, TmppowerUpSpecialName, TmppowerUpSpecialValue);
  FIELDS(TmppowerUpCardName, TmppowerUpCardValue);
  FIELDS(EnemiesSpawnSpeedValue, EnemyPowerRate, EnemiesTimeScale);
  FIELDS(TmpEnemiesSpawnSpeedValue, TmpEnemyPowerRate, TmpEnemiesTimeScale);

  // Surplus values pass, since the grants stop at the shorter list.
  const auto paired = [&](std::string_view field, const auto& values, const auto& names) {
    fields.Check(Count(values) >= Count(names), field, "needs a value for each name");
  };
  paired("powerUpStatValue", powerUpStatValue, powerUpStatName);
  paired("powerUpSpecialValue", powerUpSpecialValue, powerUpSpecialName);
  paired("TmppowerUpStatValue", TmppowerUpStatValue, TmppowerUpStatName);
  paired("TmppowerUpSpecialValue", TmppowerUpSpecialValue, TmppowerUpSpecialName);
  // One value is enough for any number of types, because GrantTypeDamage reads just the first.
  fields.Check(powerUpCardName.empty() || !powerUpCardValue.empty(), "powerUpCardValue", "needs a value");
  fields.Check(TmppowerUpCardName.empty() || !TmppowerUpCardValue.empty(), "TmppowerUpCardValue", "needs a value");
}

const std::string& ItemScobj::GetItemName() const {
  return InCurrentLanguage(item_name, item_name_en, item_name_zh_tw);
}

const std::string& ItemScobj::GetItemBaseDes() const { return InCurrentLanguage(InGameDes, InGameDesEn, InGameDes); }

std::string ItemScobj::GetOtherDes() const {
  // Traditional Chinese gets no notes, and neither does an item of the Powered type.
  if (CurrentLanguage() == Language::zh_tw || item_dmg_tag == DamageType::Powered) return "";
  std::string notes;
  if (CanNotCrit) notes += Localized("[无法暴击]", "[Can not crit]");
  if (!CanLifeSteal) notes += Localized("[无法吸血]", "[Can not LifeSteal]");
  // The line break comes only with a note, so GetItemfullDes can put this before the description
  // without leaving a blank line.
  return notes.empty() ? notes : notes + "\n";
}

std::string ItemScobj::GetItemLevelUpDes(int index) const {
  const std::vector<std::string>& texts = InCurrentLanguage(item_All_Des, item_All_Des_en, item_All_Des_zh_tw);
  if (index >= item_max_level || texts.empty()) return StatNameDic::MaxLevelStr();
  // The check above guarantees at least one text, which the clamp needs. A negative index gives
  // the first text.
  return texts[std::clamp(index, 0, Count(texts) - 1)];
}

std::string ItemScobj::GetItemLibraryDes() const {
  // A consumable's text is looked up by item_ID in the version config and not built from its level
  // texts.
  if (IsConsumable) return GameMgr::Instance().versionScobj->GetItemDescription(item_ID);
  std::string text = GetItemBaseDes() + "\n" + GetOtherDes();
  // Starts at 2 because level 1 is the base description. For item_max_level 5 this adds Lv2 to Lv5
  // from indices 0 to 3; for 1 it adds nothing.
  for (int level = 2; level <= item_max_level; ++level) {
    text += Format("Lv{0}:{1}\n", level, GetItemLevelUpDes(level - 2));
  }
  return text;
}

std::string ItemScobj::GetItemTag() const { return StatNameDic::GetCardName(item_dmg_tag); }

void ItemScobj::ChangeValue(Entity* player) const {
  if (AddBaseValue) {
    for (int i = 0; i < std::min(Count(powerUpStatName), Count(powerUpStatValue)); ++i) {
      player->m_baseStat->ChangeStatValue(powerUpStatName[i], powerUpStatValue[i]);
    }
    GrantModifiers(powerUpSpecialName, powerUpSpecialValue, 1);
    GrantTypeDamage(powerUpCardName, powerUpCardValue, 1);
  }
  // Outside the AddBaseValue switch: the horde changes apply even when the lists are off, and
  // zeros are filtered out in ChangeHorde.
  ChangeHorde(EnemiesSpawnSpeedValue, EnemyPowerRate, EnemiesTimeScale);
}

// Serves both ChangeTempValue (sign 1) and RemoveTmpValue (sign -1). Each grant needs exactly one
// removal with the same config values; a stat value of 10 goes in as 10 and comes out as -10. Here
// the switch covers the horde changes too.
void ItemScobj::GrantTemporary(Entity* player, int sign) const {
  if (!AddTempValue) return;
  for (int i = 0; i < std::min(Count(TmppowerUpStatName), Count(TmppowerUpStatValue)); ++i) {
    player->m_baseStat->ChangeTempStatValue(TmppowerUpStatName[i], sign * TmppowerUpStatValue[i]);
  }
  GrantModifiers(TmppowerUpSpecialName, TmppowerUpSpecialValue, sign);
  GrantTypeDamage(TmppowerUpCardName, TmppowerUpCardValue, sign);
  ChangeHorde(sign * TmpEnemiesSpawnSpeedValue, sign * TmpEnemyPowerRate, sign * TmpEnemiesTimeScale);
}
