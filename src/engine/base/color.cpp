/*
 * Reads hex color text, giving nothing for malformed input.
 */
#include "engine/base/color.h"

#include <charconv>

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t digits = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
  // For "#ff000080" the shift leaves 0xff0000 and the low byte makes alpha 128/255.
  return text.size() == 7 ? Hex(digits) : Hex(digits >> 8, (digits & 0xff) / 255.f);
}
