/*
 * Turns the text of an item config or a name table into typed values. `ConfigText` maps a field
 * name to its words: `WordsOf` looks a field up, `Read` takes its first word, `ReadPairs` joins
 * two lists, and the `Parse` overloads convert. A single field that is absent keeps the value it
 * had, so a partial config still loads. The name tables work by position, from a stat's number to
 * its text.
 */
#include "update/configs.h"

#include <algorithm>
#include <charconv>

namespace HotUpdate {
namespace {

using Words = std::vector<std::string>;

void Parse(const std::string& word, std::string& value) { value = word; }
// Only the exact word "true" counts; "True" and "1" both give false.
void Parse(const std::string& word, bool& value) { value = word == "true"; }

// An enum is read as its number, and becomes 0 if the word does not start with one. A number keeps
// its old value when `from_chars` finds none or it does not fit. Reading stops at the first
// character that does not belong, so an int reads "12x" as 12.
template <class T>
void Parse(const std::string& word, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int number = 0;
    Parse(word, number);
    value = static_cast<T>(number);
  } else {
    std::from_chars(word.data(), word.data() + word.size(), value);
  }
}

Words WordsOf(const ConfigText& text, const std::string& field) {
  const auto found = text.find(field);
  return found == text.end() ? Words() : found->second;
}

template <class T>
void Read(const ConfigText& text, const std::string& field, T& value) {
  if (const Words words = WordsOf(text, field); !words.empty()) Parse(words.front(), value);
}

template <class Key, class Amount>
void ReadPairs(const ConfigText& text, const std::string& field, std::vector<std::pair<Key, Amount>>& pairs) {
  const Words keys = WordsOf(text, field + "ID"), amounts = WordsOf(text, field + "Value");
  // The lists are matched by position and the longer one is cut: 3 keys and 2 amounts make 2
  // pairs.
  pairs.resize(std::min(keys.size(), amounts.size()));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Parse(keys[i], pairs[i].first);
    Parse(amounts[i], pairs[i].second);
  }
}

/// The player does not check the numbers that it is given.
template <class Key, class Amount>
void DropUnknown(std::vector<std::pair<Key, Amount>>& pairs, Key last) {
  // Both ends are kept: 0 and `last` stay, while -1 goes. The whole pair is dropped, so its amount
  // goes with it.
  std::erase_if(pairs, [last](const auto& pair) { return pair.first < Key{} || pair.first > last; });
}

// The prefix goes in front of each field name: "Tmp" reads the stats from "TmpAddStatID" and
// "TmpAddStatValue", and an empty prefix reads them from "AddStatID" and "AddStatValue".
StatChanges ReadChanges(const ConfigText& text, const std::string& prefix) {
  StatChanges changes;
  ReadPairs(text, prefix + "AddStat", changes.stats);
  ReadPairs(text, prefix + "ExtraStat", changes.extraStats);
  ReadPairs(text, prefix + "SpecialStat", changes.specialValues);
  ReadPairs(text, prefix + "CardStat", changes.cardValues);
  DropUnknown(changes.stats, Player::Stat::stat_sprite_basescale);
  DropUnknown(changes.extraStats, Player::ExtraStat::Null);
  return changes;
}

template <class Key>
std::string NameAt(const Words& names, Key key) {
  // A negative key wraps to a huge index, so the one comparison below covers both ends and gives
  // an empty name.
  const auto index = static_cast<std::size_t>(key);
  return index < names.size() ? names[index] : "";
}

}  // namespace

// Each list must follow the numbering of the stats that it names, as a name is found by position
// alone.
HotStatName::HotStatName(const ConfigText& text)
    : ChineseNames(WordsOf(text, "ChineseNames")),
      EnglishNames(WordsOf(text, "EnglishNames")),
      ChineseNames2(WordsOf(text, "ChineseNames2")),
      EnglishNames2(WordsOf(text, "EnglishNames2")),
      ChineseNames3(WordsOf(text, "ChineseNames3")),
      EnglishNames3(WordsOf(text, "EnglishNames3")) {}

std::string HotStatName::GetStatName(int stat, bool chinese) const {
  return NameAt(chinese ? ChineseNames : EnglishNames, stat);
}

std::string HotStatName::GetExtraStatName(Player::ExtraStat stat, bool chinese) const {
  return NameAt(chinese ? ChineseNames2 : EnglishNames2, stat);
}

std::string HotStatName::GetOtherName(Player::SpecialValue stat, bool chinese) const {
  return NameAt(chinese ? ChineseNames3 : EnglishNames3, stat);
}

std::string HotStatName::GetCardName(const std::string& name, bool chinese) {
  static const std::map<std::string, std::string> cardNameDic{
      {"碰撞", "Collider"}, {"弹幕", "Proj"},     {"塔楼", "Tower"},     {"爆炸", "Explosion"}, {"激光", "Laser"},
      {"利器", "Spike"},    {"燃烧", "Fire"},     {"闪电", "Lightning"}, {"特殊", "Special"},   {"流水", "Ice"},
      {"雷电", "Thunder"},  {"召唤物", "Summon"}, {"通用", "Normal"},    {"陷阱", "Trap"},      {"道具", "Item"}};
  // An empty name has to leave here, or the lookup would turn it into "Error".
  if (name.empty() || chinese) return name;
  const auto found = cardNameDic.find(name);
  return found == cardNameDic.end() ? "Error" : found->second;
}

// The same text fills both sets of changes, told apart by the "Tmp" prefix alone.
HotConsumable_sc::HotConsumable_sc(const ConfigText& text)
    : permanent(ReadChanges(text, "")), temporary(ReadChanges(text, "Tmp")) {
  Read(text, "ItemID", ItemID);
  Read(text, "ItemName", ItemName);
  Read(text, "ItemName_en", ItemName_en);
  Read(text, "ItemDes", ItemDes);
  Read(text, "ItemDes_en", ItemDes_en);
  Read(text, "CardType", CardType);
  Read(text, "CardTypeEn", CardTypeEn);
  Read(text, "RequirePt", RequirePt);
  Read(text, "ItemWeight", ItemWeight);
  Read(text, "MaxBuyCont", MaxBuyCont);
  Read(text, "IsQuickUse", IsQuickUse);
  Read(text, "GainCount", GainCount);
  Read(text, "IsTrigger", IsTrigger);
  Read(text, "Duration", Duration);
  Read(text, "ReUseDuration", ReUseDuration);
  Read(text, "AddBaseStat", AddBaseStat);
  Read(text, "AddTempStat", AddTempStat);
  Read(text, "RecoverHp", RecoverHp);
  Read(text, "RecoverHpBous", RecoverHpBous);
  Read(text, "MinRecoverHp", MinRecoverHp);
}

}  // namespace HotUpdate
