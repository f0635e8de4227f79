#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/base/rect.h"
#include "engine/base/service.h"

class MemoryPage;

/// Pictures of letters, made on first use at a few sizes. They are white, to be tinted.
class GlyphAtlas {
 public:
  struct Glyph {
    int page = 0;
    /// About the pen on the baseline, at font size 1. Empty for a space.
    Rect area;
    /// `min` is the texel at the area's bottom left.
    Rect texels;
  };

  GlyphAtlas();
  static GlyphAtlas& Current() { return Service<GlyphAtlas>(); }

  /// A picture that is sharp at a font size of `pixels` on the display.
  const Glyph& Get(char32_t code, float pixels, bool outlined);
  /// The page that is being filled.
  int Page() const;

 private:
  Glyph Make(char32_t code, int pixels, bool outlined);
  /// The top left corner of a free block, on a new page if need be.
  Vec2i Reserve(Vec2i size);

  /// A table's elements stay where they are as it grows, so recent finds are kept by key, in a slot of their own.
  struct Recent {
    std::uint32_t key = 0;
    const Glyph* glyph = nullptr;
  };
  static constexpr int kRecentSlots = 256;

  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::array<Recent, kRecentSlots> recent_{};
  MemoryPage* page_ = nullptr;
  Vec2i next_{0, 0};
  int shelfHeight_ = 0;
};
