#pragma once

#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "game/records/language.h"

enum class DamageType;
enum class ExtraStat;
enum class StatName;

/// The names that the player sees for stats, run modifiers and damage types. The game's is `GameMgr::statName`.
class StatNameDic final : public Config {
 public:
  void Describe(Fields& fields) override;

  std::string GetStatName(StatName stat, Language language = CurrentLanguage()) const;
  std::string GetStatName(int stat) const { return GetStatName(static_cast<StatName>(stat)); }
  std::string GetExtraStatName(ExtraStat modifier, Language language = CurrentLanguage()) const;
  /// Empty for `Null`.
  static std::string GetCardName(DamageType tag, Language language = CurrentLanguage());
  static std::string GetCardName1(DamageType tag, Language language) { return GetCardName(tag, language); }
  static std::string MaxLevelStr();
  /// Translates the Chinese label of a special modifier; any other text comes back as it is.
  static std::string GetOtherName(const std::string& label);

 private:
  std::vector<std::string> ChineseNames, EnglishNames, ChineseTwNames;
  std::vector<std::string> ChineseNames2, EnglishNames2, ChineseTwNames2;
};
