/*
 * Turns a string into lines of placed letters. `ReadLetters` decodes the UTF-8, takes out the tags
 * and gives each letter its size and advance. Then `Typeset` alternates between `NextLineStart`,
 * which finds where a line ends, and `AddLine`, which places its letters and stacks it below the
 * lines before, with the block's height so far as its top.
 */
#include "engine/ui/text/typesetting.h"

#include <bit>
#include <charconv>
#include <span>

#include "engine/base/numbers.h"
#include "engine/ui/text/fonts.h"

namespace {

using Letter = TextBlock::Letter;

// As shares of a line's largest font size. The baseline puts capitals in the middle of the line.
constexpr float kLineHeight = 1.25f;
constexpr float kBaseline = 0.975f;

constexpr std::u32string_view kNeverFirst = U"，。、；：？！）】》」』”’…％,.;:?!)]%";
constexpr std::u32string_view kNeverLast = U"（【《「『“‘([+";

/// Softened to read on the dark panels.
constexpr std::pair<std::string_view, std::uint32_t> kColorNames[] = {
    {"white", 0xffffff},  {"black", 0x000000}, {"grey", 0xa9a3c0}, {"red", 0xff5163},  {"orange", 0xff9d3c},
    {"yellow", 0xffd24a}, {"green", 0x7be495}, {"cyan", 0x7fe9f0}, {"blue", 0x66ccff}, {"purple", 0xc08cf0}};

/// Takes one character off the front. A broken one gives '?'.
char32_t TakeCharacter(std::string_view& text) {
  constexpr char32_t kLastCode = 0x10ffff;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte's leading ones give the length: 0xe4 has three, so its low four bits and six
  // from each of two more bytes make the code. A single leading one marks a byte that cannot start
  // a character.
  const int length = std::countl_one(lead);
  text.remove_prefix(1);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return '?';
  char32_t code = lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence stays in the text and is read as the start of the next
    // character.
    if (text.empty() || (text[0] & 0xc0) != 0x80) return '?';
    code = code << 6 | (text[0] & 0x3f);
    text.remove_prefix(1);
  }
  return code <= kLastCode ? code : '?';
}

std::optional<Color> ColorNamed(std::string_view name) {
  for (const auto& [known, rgb] : kColorNames) {
    if (name == known) return Color::Hex(rgb);
  }
  return Color::Parse(name);
}

/// The tags that are open.
struct Markup {
  std::vector<Color> colors;
  std::vector<float> sizes;

  /// Takes a tag off the front, if there is one that it knows.
  bool Take(std::string_view& text) {
    constexpr std::size_t kLongestTag = 24;
    const std::size_t end = text[0] == '<' ? text.substr(0, kLongestTag).find('>') : text.npos;
    if (end == text.npos || !Apply(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  bool Apply(std::string_view tag) {
    if (tag == "/color" && !colors.empty()) colors.pop_back();
    if (tag == "/size" && !sizes.empty()) sizes.pop_back();
    const std::string_view value = tag.substr(tag.find('=') + 1);
    if (tag.starts_with("color=")) {
      const std::optional<Color> color = ColorNamed(value);
      if (color) colors.push_back(*color);
      return color.has_value();
    }
    if (tag.starts_with("size=")) {
      int size = 0;
      // Without a number, or with one too large for an int, `size` stays 0 and the tag is refused.
      std::from_chars(value.data(), value.data() + value.size(), size);
      if (size > 0) sizes.push_back(size);
      return size > 0;
    }
    return tag == "/color" || tag == "/size";
  }
};

void ReadLetters(std::string_view text, const TextStyle& style, std::vector<Letter>& letters) {
  Fonts& fonts = Fonts::Current();
  Markup markup;
  while (!text.empty()) {
    if (style.tags && markup.Take(text)) continue;
    Letter letter{.code = TakeCharacter(text)};
    if (letter.code == '\t') letter.code = ' ';
    if (letter.code < ' ' && letter.code != '\n') continue;
    letter.size = (markup.sizes.empty() ? style.size : markup.sizes.back()) * style.scale;
    if (letter.code != '\n') letter.advance = fonts.Advance(letter.code) * letter.size;
    if (!markup.colors.empty()) letter.color = markup.colors.back();
    letters.push_back(letter);
  }
}

// The order of the tests decides: a space allows a break even before a closing mark, and a closing
// mark forbids one even next to a Chinese letter.
bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr char32_t kFirstIdeograph = 0x2e80;
  if (before == ' ') return true;
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return before >= kFirstIdeograph || after >= kFirstIdeograph;
}

/// Where the line after the one that starts at `first` starts.
int NextLineStart(TextBlock& block, int first, float width) {
  const std::vector<Letter>& letters = block.letters;
  int lastBreak = first;
  float x = 0;
  for (int i = first; i < Count(letters); ++i) {
    if (letters[i].code == '\n') return i + 1;
    x += letters[i].advance;
    // The first letter stays on the line however wide it is, so each line takes at least one
    // letter and the loop in `Typeset` ends. Spaces may hang past the width, since `AddLine` trims
    // them.
    if (width <= 0 || i == first || letters[i].code == ' ') continue;
    // Noted before the width is checked, so the letter that runs over can itself start the next
    // line.
    if (MayBreakBetween(letters[i - 1].code, letters[i].code)) lastBreak = i;
    if (x <= width) continue;
    if (lastBreak > first) return lastBreak;
    block.splitsWord = true;
    return i;
  }
  return Count(letters);
}

void AddLine(TextBlock& block, int first, int end) {
  std::vector<Letter>& letters = block.letters;
  // Taken before the trimming, so a line with nothing but a line feed still has a height. `max`
  // needs at least one letter here.
  const float size = std::ranges::max(std::span(letters).subspan(first, end - first), {}, &Letter::size).size;
  while (end > first && (letters[end - 1].code == ' ' || letters[end - 1].code == '\n')) --end;
  float x = 0;
  for (int i = first; i < end; ++i) {
    letters[i].x = x;
    x += letters[i].advance;
  }
  block.lines.push_back({first, end, x, block.size.y + size * kBaseline});
  block.size = {std::max(block.size.x, x), block.size.y + size * kLineHeight};
}

}  // namespace

void Typeset(std::string_view text, const TextStyle& style, TextBlock& block) {
  block.letters.clear();
  block.lines.clear();
  block.size = kZero;
  block.splitsWord = false;
  ReadLetters(text, style, block.letters);
  // Empty text gives no lines, and a line feed at the very end adds no empty line after it.
  for (int first = 0; first < Count(block.letters);) {
    const int next = NextLineStart(block, first, style.width);
    AddLine(block, first, next);
    first = next;
  }
}
