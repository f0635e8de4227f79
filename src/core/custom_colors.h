/*
 * Keeps the game's text colours in two forms: `Colors` has `Color` values for drawing, and
 * `CustomColors` has hex texts for tags inside a string. The helpers named after a purpose, such
 * as `Damage`, pick a colour and pass it to `ColorfulText`, so callers need not know which one it
 * is.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"

/// The colours of the floating numbers.
namespace Colors {

// The digits are red, green and blue, two each: 0xFF4500 is red FF, green 45 and blue 00.
inline constexpr Color color_OrangeRed = Color::Hex(0xFF4500);
inline constexpr Color color_Gold = Color::Hex(0xFFD700);
inline constexpr Color color_DogerBlue = Color::Hex(0x1E90FF);
inline constexpr Color color_SandyBrown = Color::Hex(0xF4A460);
inline constexpr Color color_LawnGreen = Color::Hex(0x7CFC00);

}  // namespace Colors

/// Wraps texts in rich-text colour tags.
namespace CustomColors {

// These texts go into the tag exactly as they stand, so a new one has to bring its own "#".
inline constexpr std::string_view color_Aqua = "#39C5BB";
inline constexpr std::string_view color_Black = "#000000";
inline constexpr std::string_view color_Blue = "#0000FF";
inline constexpr std::string_view color_Brown = "#A52A2A";
inline constexpr std::string_view color_Copper = "#B87333";
inline constexpr std::string_view color_Cyan = "#0000FF";
inline constexpr std::string_view color_DarkGreen = "#006400";
inline constexpr std::string_view color_Goldden = "#FFD700";
inline constexpr std::string_view color_Gray = "#808080";
inline constexpr std::string_view color_Green = "#00FF00";
// Shared by `ItemName` and `FrozenText`, so a change here recolours both.
inline constexpr std::string_view color_LightBlue = "#66CCFF";
inline constexpr std::string_view color_Magenta = "#FF00FF";
inline constexpr std::string_view color_Maroon = "#800000";
inline constexpr std::string_view color_Navy = "#000080";
// Shared by `Damage` and `BurngText`.
inline constexpr std::string_view color_Orange = "#FFA500";
inline constexpr std::string_view color_Pink = "#FFC0C8";
inline constexpr std::string_view color_Purple = "#800080";
// Shared by `Warning` and both forms of `DownValue`. To recolour just one of them, give it another
// constant.
inline constexpr std::string_view color_Red = "#FF0000";
inline constexpr std::string_view color_ReddishBrown = "#A52A2A";
inline constexpr std::string_view color_Sliver = "#C0C0C0";
inline constexpr std::string_view color_Teal = "#008080";
inline constexpr std::string_view color_White = "#FFFFFF";
inline constexpr std::string_view color_WhiteSmoke = "#F5F5F5";
// Shared by `ItemLevel` and `ShokeText`.
inline constexpr std::string_view color_Yellow = "#FFFF00";

// Gives a new string, so `str` need not outlive the call. `str` is inserted unchanged, and tags
// already in it stay in force inside the new pair.
std::string ColorfulText(std::string_view str, std::string_view Hex);
// The tag holds six digits, so the alpha of `color` has no effect.
std::string ColorfulText(std::string_view str, Color color);

/// "#RRGGBB".
std::string RgbToHex(Color color);
/// Six hex digits after any number of "#"; anything else gives white.
Color HexToRgb(std::string_view hexValue, float alpha = 1);

// `Damage("12")` gives "<color=#FFA500>12</color>".
inline std::string Damage(std::string_view str) { return ColorfulText(str, color_Orange); }
inline std::string SkillName(std::string_view str) { return ColorfulText(str, color_Teal); }
inline std::string Warning(std::string_view str) { return ColorfulText(str, color_Red); }
inline std::string ItemLevel(std::string_view str) { return ColorfulText(str, color_Yellow); }
inline std::string SceneEvent(std::string_view str) { return ColorfulText(str, color_White); }
inline std::string ErrorMessage(std::string_view str) { return ColorfulText(str, color_Gray); }
inline std::string ItemName(std::string_view str) { return ColorfulText(str, color_LightBlue); }
inline std::string PlayerName(std::string_view str) { return ColorfulText(str, color_Brown); }
// For text that is already formatted, such as "+5%". This form uses the darker green, and the one
// for whole numbers the brighter.
inline std::string UpValue(std::string_view str) { return ColorfulText(str, color_DarkGreen); }
inline std::string DownValue(std::string_view str) { return ColorfulText(str, color_Red); }
// Takes whole numbers: a 2.5 passed here is cut to 2. Format a fraction first and use the text
// form.
inline std::string UpValue(int value) { return ColorfulText(std::to_string(value), color_Green); }
inline std::string DownValue(int value) { return ColorfulText(std::to_string(value), color_Red); }

/// The status effects' names in the current language.
std::string BurngText();
// Each call builds the text anew, so a stored result keeps the language in which it was made.
std::string FrozenText();
std::string ShokeText();
std::string FearText();
std::string PuzzleText();
std::string SlowText();

}  // namespace CustomColors
