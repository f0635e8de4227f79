/*
 * Builds a consumable's description from its config, so that the text follows the numbers.
 * `AutoItemDes` starts with the item's own line and the purchase limit, and then adds the changes
 * to enemies, the experience gained and the bonuses, where the config has them. The helpers take
 * the language as an argument and do not ask for the current one.
 */
#include "game/registry/consumable_text.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "game/registry/stat_names.h"
#include "items/item/item_config.h"

namespace {

// A share nearer to zero than this, a tenth of a percent, counts as no change and gets no text.
constexpr float kSmallestEnemyChange = 0.001f;

// A negative number brings its own sign, so only the plus has to be added: 0.25 becomes +25
// percent.
std::string SignedPercent(float share) { return (share < 0 ? "" : "+") + F1(share * 100) + "%"; }

std::string EnemyChanges(const ItemScobj& item, Language language) {
  std::string text;
  const auto add = [&](float share, const char* zh, const char* en, const char* zhTw) {
    // Compares the size without the sign, so that reductions are shown as well.
    if (std::abs(share) >= kSmallestEnemyChange)
      text += Localized(zh, en, zhTw, language) + SignedPercent(share) + "  ";
  };
  add(item.EnemyPowerRate, "怪物强度", "The power of enemies", "怪物強度");
  add(item.EnemiesSpawnSpeedValue, "怪物生成速度", "The speed of spawn enemies", "怪物生成速度");
  add(item.EnemiesTimeScale, "怪物时间倍率", "The timeScale of enemies", "怪物時間縮放");
  return text;
}

std::string ExperienceLine(const ItemScobj& item, Language language) {
  const std::string pattern =
      Localized("购买后立即获得{0}%的经验值(至少{1})点\n", "Gain {0}% exp after buy the item(At least gain {1} exp)\n",
                "購買此道具後立刻獲得{0}%的經驗值(最少獲得{1}點經驗)\n", language);
  // The rate is a share and the text wants a percentage: 0.25 is shown as 25.
  return Format(pattern, Cut(item.AddExpRate * 100), item.MinAddExp);
}

// Stops at the shorter list, so a name without a value, or a value without a name, is left out.
void ForEachPair(const auto& keys, const auto& values, auto visit) {
  for (int i = 0; i < std::min(Count(keys), Count(values)); ++i) visit(keys[i], values[i]);
}

std::string Bonuses(const ItemScobj& item, const StatNameDic& names, Language language) {
  const char* gap = language == Language::zh ? "    " : "  ";
  std::string text;
  ForEachPair(item.powerUpStatName, item.powerUpStatValue, [&](StatName stat, int amount) {
    // The + in the pattern writes the sign of positive amounts too: 5 is shown as +5.
    text += Format("{0} {1:+}{2}", names.GetStatName(stat, language), amount, gap);
  });
  ForEachPair(item.powerUpSpecialName, item.powerUpSpecialValue, [&](ExtraStat modifier, float share) {
    text += names.GetExtraStatName(modifier, language) + " " + SignedPercent(share) + gap;
  });
  // Names beyond the last value were left out above, and the log tells which item has them.
  if (item.powerUpSpecialValue.size() < item.powerUpSpecialName.size()) LogInfo("{0}", item.item_name);
  ForEachPair(item.powerUpCardName, item.powerUpCardValue, [&](DamageType tag, float share) {
    text += "“" + names.GetCardName(tag, language) + Localized("”伤害", "”Damage", "”傷害", language);
    text += SignedPercent(share) + "    ";
  });
  return text;
}

}  // namespace

std::string AutoItemDes(const ItemScobj& item, const StatNameDic& names, Language language) {
  std::string text = language == Language::en
                         ? Format("{0}\n[Available for purchase {1} times]\n", item.InGameDesEn, item.MaxBuyCount)
                         : Format("{0}\n[可购买{1}次]\n", item.InGameDes, item.MaxBuyCount);
  text += EnemyChanges(item, language);
  if (item.MinAddExp > 0) text += ExperienceLine(item, language);
  if (item.AddBaseValue) text += Bonuses(item, names, language);
  return text;
}
