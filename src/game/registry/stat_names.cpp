/*
 * Looks up the words shown for stats, run modifiers and damage types in the requested language.
 * Stat and modifier names are read from a config into one list per language and indexed by enum
 * value, while the other words are built in. `Describe` must have run before a stat or modifier
 * name is asked for, because the lists are empty until then.
 */
#include "game/registry/stat_names.h"

#include <array>

#include "combat/model/damage_type.h"
#include "combat/model/stat_name.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"

namespace {

// Counts `Null` too, so the lists need an entry for it.
constexpr int kExtraStatNameCount = static_cast<int>(ExtraStat::Null) + 1;

struct Words {
  const char *zh, *en, *zhTw;
};

// Indexed by the value of `DamageType`, so the order must follow that enum.
constexpr std::array kChineseCardNames{"近战", "远程", "召唤物", "元素", "爆炸", "特殊", "消耗品", "强化", "道具"};

constexpr std::array<Words, 4> kSpecialModifiers{{{"产怪速度", "ESpawnSpeed", "产怪速度"},
                                                  {"怪物强度", "EPower", "怪物強度"},
                                                  {"怪物时间缩放", "ETimeScale", "怪物時間縮放"},
                                                  {"转向速度", "TurnSpeed", "轉向速度"}}};

}  // namespace

void StatNameDic::Describe(Fields& fields) {
  const auto names = [&](std::string_view key, std::vector<std::string>& list, int count) {
    fields(key, list);
    fields.Check(Count(list) == count, key, Format("needs {0} entries", count));
    // Sets the length even after a failed check, so that the getters, which do not test their
    // index, stay in range. Missing names become empty and surplus ones are dropped.
    list.resize(count);
  };
  names("ChineseNames", ChineseNames, kStatCount);
  names("EnglishNames", EnglishNames, kStatCount);
  names("ChineseTwNames", ChineseTwNames, kStatCount);
  names("ChineseNames2", ChineseNames2, kExtraStatNameCount);
  names("EnglishNames2", EnglishNames2, kExtraStatNameCount);
  names("ChineseTwNames2", ChineseTwNames2, kExtraStatNameCount);
}

std::string StatNameDic::GetStatName(StatName stat, Language language) const {
  const int i = static_cast<int>(stat);
  return Localized(ChineseNames[i], EnglishNames[i], ChineseTwNames[i], language);
}

std::string StatNameDic::GetExtraStatName(ExtraStat modifier, Language language) const {
  const int i = static_cast<int>(modifier);
  return Localized(ChineseNames2[i], EnglishNames2[i], ChineseTwNames2[i], language);
}

std::string StatNameDic::GetCardName(DamageType tag, Language language) {
  const auto i = static_cast<std::size_t>(tag);
  // A negative value becomes a huge one in the cast to `std::size_t`, so this one test covers both
  // ends.
  if (i >= kChineseCardNames.size()) return {};
  return Localized(kChineseCardNames[i], EnumName(tag), kChineseCardNames[i], language);
}

std::string StatNameDic::MaxLevelStr() {
  return Localized("等级已达到上限", "The level is maximum", "等級已達到最大值");
}

std::string StatNameDic::GetOtherName(const std::string& label) {
  for (const Words& words : kSpecialModifiers) {
    // Only the simplified Chinese form is matched; an English label falls through and comes back
    // unchanged.
    if (label == words.zh) return Localized(words.zh, words.en, words.zhTw);
  }
  return label;
}

REGISTER_CLASS(StatNameDic);
