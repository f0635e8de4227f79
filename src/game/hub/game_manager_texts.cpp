/*
 * Turns stat configs, class indices and effects into damage numbers and player-facing text. The
 * texts pair a Chinese format with an English one and choose by the current language, while both
 * take the same arguments.
 */
#include "combat/model/effect.h"
#include "combat/model/stat_config.h"
#include "core/custom_colors.h"
#include "engine/base/enum_names.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "game/hub/game_manager.h"
#include "game/records/language.h"

namespace {

// Durations are counted in steps: 150 steps are shown as 3 seconds.
constexpr float kBuffStepsPerSecond = 50;
constexpr float kBurnPerAttack = 0.5f;

constexpr std::array kChineseStyles{"(射手:)", "(战士:)", "(法师:)", "(刺客:)", "(召唤师:)"};
constexpr std::array kEnglishStyles{"(Archer:)", "(Warrior:)", "(Magician:)", "(Assassin:)", "(Summoner:)"};

// An index outside the table gives an empty text instead of reading past its end.
std::string StyleName(const auto& names, int index) { return index >= 0 && index < Count(names) ? names[index] : ""; }

}  // namespace

int GameMgr::GetModifiedDmg(const BaseStatScobj& stat, int base, const std::vector<std::string>& statNames,
                            const std::vector<float>& weights) {
  float damage = base;
  // Surplus entries of the longer list are ignored, and so is a name that is no StatName.
  for (int i = 0; i < std::min(Count(statNames), Count(weights)); ++i) {
    if (const auto named = EnumNamed<StatName>(statNames[i])) damage += weights[i] * stat.GetStatValue(*named);
  }
  // Converted once at the end, so fractions of several stats add up: 0.5 and 0.5 count as 1.
  return Cut(damage);
}

std::string GameMgr::GetStyleName(int index) { return StyleName(kChineseStyles, index); }

std::string GameMgr::GetStyleName_en(int index) { return StyleName(kEnglishStyles, index); }

std::string GameMgr::GetBuffDes(const Effect& effect, const BaseStatScobj& stat) {
  if (!effect.effect_change_stat_tag || CurrentLanguage() == Language::zh_tw) return {};
  // Trigger and chance fill {0} and {1}, so the details begin at {2}. A format need not use every
  // detail, but the order must suit both languages.
  const auto line = [&](const char* zh, const char* en, const auto&... details) {
    const std::string trigger = Localized(effect.effect_trigger_key, effect.effect_trigger_key_en);
    return Format(Localized(zh, en), trigger, effect.effect_chance, details...);
  };
  const float seconds = effect.effect_duration / kBuffStepsPerSecond;
  const float burn = stat.GetStatValue(StatName::stat_attack) * kBurnPerAttack;
  constexpr char kLastingZh[] = "{0}时有{1}%几率{2}目标{3}s\n";
  constexpr char kLastingEn[] = "{0},there are{1}% to {2} the target {3}s\n";

  switch (*effect.effect_change_stat_tag) {
    case BuffId::Buff_Burning:
      // The Chinese text takes {4}, the damage with its fraction, and the English one {5}, the
      // damage cut to a whole number before the level is added. The figure before the x is the raw
      // duration, not seconds.
      return line("{0}时有{1}%几率对目标造成{3}x{4}点{2}伤害(cd:0.5s)\n",
                  "{0},there are {1}% to {2} the target for {3}x{5} damage (cd:0.5s)\n", CustomColors::BurngText(),
                  effect.effect_duration, burn + effect.effect_level, Cut(burn) + effect.effect_level);
    case BuffId::Buff_Frozen: return line(kLastingZh, kLastingEn, CustomColors::FrozenText(), seconds);
    case BuffId::Buff_Fear: return line(kLastingZh, kLastingEn, CustomColors::FearText(), seconds);
    case BuffId::Buff_Electric:
      return line("{0}时有{1}%几率赋予目标{2}效果，持续{3}s\n", kLastingEn, CustomColors::ShokeText(), seconds);
    case BuffId::Buff_Puzzle:
      return line("{0}时有{1}%几率{2}目标\n", "{0},there are{1}% to {2} the target\n", CustomColors::PuzzleText());
    case BuffId::Buff_Slower:
      return line("{0}时有{1}%几率{2}目标{3}%,持续{4}s\n", "{0},there are{1}% to {2} the target {3}% {4}s\n",
                  CustomColors::SlowText(), effect.effect_level, seconds);
    // Other buffs have no line, and the caller gets an empty text.
    default: return {};
  }
}
