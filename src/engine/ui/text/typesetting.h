#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

/// Text broken into lines. Lengths are in the units of the font size.
struct TextBlock {
  struct Letter {
    char32_t code = 0;
    float size = 0;
    /// From the start of its line.
    float x = 0;
    float advance = 0;
    /// From a tag.
    std::optional<Color> color;
  };
  struct Line {
    /// Its letters, without the spaces at which it was broken.
    int first = 0, end = 0;
    float width = 0;
    /// Down from the top of the block.
    float baseline = 0;
  };

  std::vector<Letter> letters;
  std::vector<Line> lines;
  Vec2 size = kZero;
  /// A word was too long for a line of its own.
  bool splitsWord = false;
};

struct TextStyle {
  float size = 0;
  /// Multiplies every size, those from tags too.
  float scale = 1;
  /// Where lines break; 0 breaks them only at line feeds.
  float width = 0;
  bool tags = true;
};

/// Fills `block`, reusing its memory. Broken UTF-8 and unknown tags are shown rather than refused.
void Typeset(std::string_view text, const TextStyle& style, TextBlock& block);
