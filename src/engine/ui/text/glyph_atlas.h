#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/rect.h"
#include "engine/base/service.h"

class MemoryPage;

/// Pictures of letters, made on first use at a few sizes. They are white, to be tinted.
class GlyphAtlas {
 public:
  struct Glyph {
    int page = 0;
    /// What is drawn, about the pen on the baseline, at font size 1: the letter's ink and the half texel around it
    /// within which smooth sampling still reaches the ink. Empty for a space.
    Rect area;
    /// `min` is the texel at the area's bottom left.
    Rect texels;
    /// The letter's block on the page, from its top left, with the clear margin that keeps its neighbours out.
    Vec2i corner{0, 0}, size{0, 0};
  };

  GlyphAtlas();
  static GlyphAtlas& Current() { return Service<GlyphAtlas>(); }

  /// A picture that is sharp at a font size of `pixels` on the display. It stays where it is until `Generation`
  /// changes.
  const Glyph& Get(char32_t code, float pixels, bool outlined);
  /// The page that is being filled.
  int Page() const;
  /// Changes when letters move on the page, after which they are to be asked for again.
  std::uint32_t Generation() const { return generation_; }

  /// Called once a frame, before anything draws letters. Once the page is filled past `kFilledRows`, has every text
  /// ask for its letters again in the next frame, and before the one after that fills the page afresh with those
  /// letters alone, copied from where they were. So a run that shows every size of thousands of letters keeps a page
  /// of a few screenfuls of them.
  void Tidy();

  /// Rows of a page: it grows up to this many as it fills.
  static constexpr int kPageRows = 1024;
  /// Filled past this many rows, the page is filled afresh: what is left is more than one frame gives it, as a
  /// screenful of text in Chinese seen for the first time.
  static constexpr int kFilledRows = 768;

 private:
  /// Of the smallest size, `whole` keeps the drawn quad to the whole block: drawn small enough to be sampled from the
  /// page's smaller copies, the letter spreads past the half texel around its ink.
  Glyph Make(char32_t code, int pixels, bool outlined, bool whole);
  /// Keeps only the letters in `asked_`, from the top of the page down.
  void FillAfresh();
  /// The top left corner of a free block, on a new page if need be: the lowest place where the block rests on the
  /// letters above it, so that small letters fill the rows beside a large one.
  Vec2i Reserve(Vec2i size);
  /// Where a block of `width` from the `first` step of the skyline would rest: its top row.
  int RestingRow(std::size_t first, int width) const;
  /// Lays the block over the skyline from its `first` step.
  void Lay(std::size_t first, Vec2i corner, Vec2i size);
  /// For an empty page.
  void ClearSkyline();

  /// A run of columns of the page that are filled down to the same row.
  struct Step {
    int left = 0, width = 0;
    /// The first free row.
    int row = 0;
  };

  /// A table's elements stay where they are as it grows, so recent finds are kept by key, in a slot of their own.
  struct Recent {
    std::uint32_t key = 0;
    const Glyph* glyph = nullptr;
  };
  static constexpr int kRecentSlots = 256;

  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::array<Recent, kRecentSlots> recent_{};
  MemoryPage* page_ = nullptr;
  /// How far down each column of the page is filled, from the left.
  std::vector<Step> skyline_;
  /// The first row below every letter.
  int filledRows_ = 0;
  std::uint32_t generation_ = 0;
  /// Since the page was found filled: the letters asked for in this frame, which will be kept.
  bool askedAgain_ = false;
  std::vector<std::uint32_t> asked_;
};
