/*
 * Builds rich-text colour tags and converts between `Color` and hex text. The overloads of
 * `ColorfulText` end in the same format, and the status names add a choice of language on top.
 */
#include "core/custom_colors.h"

#include "engine/base/format.h"
#include "engine/base/math.h"
#include "engine/base/numbers.h"
#include "game/records/language.h"

namespace CustomColors {
namespace {

std::string StatusWord(std::string_view zh, std::string_view en, std::string_view color) {
  return Localized(ColorfulText(zh, color), ColorfulText(en, color), en);
}

}  // namespace

std::string ColorfulText(std::string_view str, std::string_view Hex) {
  return Format("<color={0}>{1}</color>", Hex, str);
}

std::string ColorfulText(std::string_view str, Color color) { return ColorfulText(str, RgbToHex(color)); }

std::string RgbToHex(Color color) {
  // Clamping first keeps each channel within two digits: 1.5 becomes 255, or FF. The colour (1,
  // 0.2, 0) gives "#FF3300". Alpha is dropped.
  const auto byte = [](float channel) { return Round(Clamp01(channel) * 255); };
  return Format("#{0:02X}{1:02X}{2:02X}", byte(color.r), byte(color.g), byte(color.b));
}

Color HexToRgb(std::string_view hexValue, float alpha) {
  while (hexValue.starts_with('#')) hexValue.remove_prefix(1);
  // Exactly one "#" is put back, so "66CCFF" and "##66CCFF" give the same colour. `alpha` applies
  // to the white fallback too.
  return Color::Parse(Format("#{0}", hexValue)).value_or(kWhite).WithAlpha(alpha);
}

std::string BurngText() { return StatusWord("燃烧", "Burn", color_Orange); }
std::string FrozenText() { return StatusWord("冻结", "Freeze", color_LightBlue); }
std::string ShokeText() { return StatusWord("感电", "Shoke", color_Yellow); }
std::string FearText() { return StatusWord("恐惧", "Fear", color_Purple); }
std::string PuzzleText() { return StatusWord("迷惑", "Puzzle", color_Pink); }
std::string SlowText() { return StatusWord("减速", "Slow", color_Aqua); }

}  // namespace CustomColors
