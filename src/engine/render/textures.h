#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"

/// Four bytes a pixel (red, green, blue and straight alpha), in rows from the top.
struct Bitmap {
  Vec2i size{0, 0};
  std::vector<std::uint8_t> pixels;
};

/// Half as wide and as high, each pixel the mean of a square of four; an odd last row or column is left out, as in the
/// smaller copies that a graphics card keeps of a texture.
Bitmap HalfSize(const Bitmap& bitmap);

bool SaveBitmap(const Bitmap& bitmap, const std::string& path);

/// A page that is filled while the game runs, such as the glyph atlas. It needs no window, and lasts as long as the
/// `Engine`.
class MemoryPage {
 public:
  /// Two colours between which every pixel of a page lies, as a letter's lie between its outline's ink and white.
  struct Tones {
    Color from, to;
  };

  /// Transparent at first. With `tones`, a pixel is written and kept in two bytes, its share of the way from the first
  /// tone to the second and its straight alpha, where others take four.
  static MemoryPage& Create(Vec2i size, std::optional<Tones> tones = {});
  /// Null for an atlas page.
  static MemoryPage* Find(int page);

  /// For `Sprite::page` and `DrawList`.
  int Page() const { return page_; }
  Vec2i Size() const { return size_; }
  /// As `Write` takes them.
  int BytesPerPixel() const;

  /// Copies a block of `size`, laid out as in a `Bitmap` but with `BytesPerPixel`, with its top left at `corner`. It
  /// must fit.
  void Write(Vec2i corner, Vec2i size, std::span<const std::uint8_t> pixels);
  /// Adds transparent rows at the bottom up to `height`, keeping what is on the page where it is. A page that is filled
  /// bit by bit starts small and grows, so that the graphics card holds only what is used.
  void Grow(int height);
  /// Drops the rows from `height` down, as a page that has been filled afresh no longer needs them.
  void Shrink(int height);
  /// A copy of the block of `size` with its top left at `corner`, laid out as `Write` takes it. It must fit.
  std::vector<std::uint8_t> Read(Vec2i corner, Vec2i size) const;

  struct Rows {
    int first = 0, end = 0;
  };
  /// Those rows as a `Bitmap`.
  Bitmap RowsOf(Rows rows) const;
  /// Counts the writes so far, so that each reader can tell what it has yet to see.
  using Version = std::uint64_t;
  Version Written() const { return writes_; }
  /// The rows written since `seen` was what `Written` said; empty if none were. Each window, and each painter of
  /// screenshots, keeps its own `seen`.
  Rows ChangesSince(Version seen) const;

 private:
  int page_ = 0;
  Vec2i size_{0, 0};
  std::vector<std::uint8_t> bytes_;
  std::optional<Tones> tones_;
  Version writes_ = 0;
  /// Of each row, the write that last changed it.
  std::vector<Version> rowWrites_;
};

/// The contents of a PNG or JPEG file as a sprite that lasts as long as the `Engine`; null if it is neither or too big.
const Sprite* DecodeSprite(std::string_view bytes);
