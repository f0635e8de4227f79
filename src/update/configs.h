#pragma once

#include <string>
#include <utility>
#include <vector>

#include "update/player.h"

// The update code's configs. Stats are written as their numbers, and a field that is left out is empty or 0.

namespace HotUpdate {

/// The names that the player sees, each list in the order of its enumeration. A name beyond its list is empty.
class HotStatName {
 public:
  explicit HotStatName(const ConfigText& text);

  std::string GetStatName(Player::Stat stat, bool chinese) const {
    return GetStatName(static_cast<int>(stat), chinese);
  }
  std::string GetStatName(int stat, bool chinese) const;
  std::string GetExtraStatName(Player::ExtraStat stat, bool chinese) const;
  std::string GetOtherName(Player::SpecialValue stat, bool chinese) const;
  /// A card's tag is its Chinese name. An unknown one is "Error" in English.
  static std::string GetCardName(const std::string& name, bool chinese);

 private:
  std::vector<std::string> ChineseNames, EnglishNames;
  std::vector<std::string> ChineseNames2, EnglishNames2;
  std::vector<std::string> ChineseNames3, EnglishNames3;
};

/// Amounts to add to the player. Each list is written as two, such as `AddStatID` and `AddStatValue`; a temporary
/// block's start with "Tmp".
struct StatChanges {
  std::vector<std::pair<Player::Stat, int>> stats;
  std::vector<std::pair<Player::ExtraStat, float>> extraStats;
  std::vector<std::pair<Player::SpecialValue, float>> specialValues;
  std::vector<std::pair<std::string, float>> cardValues;
};

struct HotConsumable_sc {
  HotConsumable_sc() = default;
  explicit HotConsumable_sc(const ConfigText& text);

  std::string ItemID, ItemName, ItemName_en, ItemDes, ItemDes_en, CardType, CardTypeEn;
  int RequirePt = 0;
  int ItemWeight = 0;
  /// Purchases in a run before it leaves the shop.
  int MaxBuyCont = 0;
  /// A purchase asks for `GainCount` uses in the quick-use row.
  bool IsQuickUse = false;
  int GainCount = 0;
  /// A use starts no timed effect, so its temporary block stays.
  bool IsTrigger = false;
  /// The seconds that a use lasts, and that another adds meanwhile.
  float Duration = 0, ReUseDuration = 0;

  /// What a purchase gives.
  bool AddBaseStat = false;
  StatChanges permanent;
  /// What a use gives.
  bool AddTempStat = false;
  StatChanges temporary;
  /// A use heals this share of the base health, but at least `MinRecoverHp`.
  bool RecoverHp = false;
  float RecoverHpBous = 0;
  int MinRecoverHp = 0;
};

}  // namespace HotUpdate
