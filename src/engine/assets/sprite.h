#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/rect.h"

/// A baked picture: a rectangle of an atlas page.
struct Sprite {
  /// Borders that do not stretch, in page pixels.
  struct Slices {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  std::string name;
  /// Index into `AtlasPages`.
  int page = 0;
  /// In page pixels, from the top left.
  int x = 0, y = 0, width = 0, height = 0;
  /// The point that sits on the node, as shares of the picture from its top left.
  Vec2 origin{0.5f, 0.5f};
  /// In world units at scale 1.
  Vec2 size = kOne;
  /// The size of the picture as drawn, before the baker trimmed its frame's empty margins away: what fits the
  /// picture to a width. The frames of a sequence share it.
  Vec2 wholeSize = kOne;
  Slices slices;
  float pixelsPerCanvasUnit = 1;
  /// The rectangles, as shares of the picture from its top left, outside which it is transparent; empty when that is
  /// all of it. Drawing only them skips filling the empty rest.
  std::vector<Rect> parts;
  /// The corners, as shares of the picture from its top left, of convex outlines outside which it is transparent and
  /// which leave out more than `parts`; empty when there are none. They do not overlap, and where two meet they share
  /// an edge, corner for corner, so that no pixel between them is drawn twice or missed.
  std::vector<Vec2> outline;
  /// How many of `outline`'s corners, from the first, each outline has; empty when they are all one outline's.
  std::vector<int> outlinePieces;
  /// Three corners of `outline` for each of its triangles, cut so that their inner edges are as short as can be. Whole
  /// numbers, as the draw list's indices are, so that it copies them four at a time.
  std::vector<int> outlineTriangles;
  /// Of a sliced picture: rectangles, as shares of the picture from its top left, within which every pixel is opaque,
  /// each holding the middle that stretches. Empty when there are none.
  std::vector<Rect> opaque;
  /// The area on the display, in pixels, from which drawing on `outline` costs less than drawing on `parts`: the
  /// outline's inner edges, along which the rasteriser shades pixels twice, grow with the side, and the empty pixels
  /// that it leaves out with the area.
  float outlineFrom = 0;
};

/// The most corners that an outline may have: a large picture's twelve, and four more where it is cut to its box.
inline constexpr int kMostOutlineCorners = 16;
/// The most outlines that a sprite may have: a large picture may be cut into a few bands of rows.
inline constexpr int kMostOutlinePieces = 4;

/// Cuts the sprite's outline into triangles and finds `outlineFrom`, which is infinite when the outline leaves out no
/// more than the parts.
void CutOutline(Sprite& sprite);

/// Content writes it as a sequence's name ("zombie/walk"), a sprite's name, or a list of either.
using SpriteSequence = std::vector<const Sprite*>;

/// Null when there is none. Sprites last as long as the process.
const Sprite* FindSprite(std::string_view name);
/// The same, but a missing sprite is logged as an error.
const Sprite* NeedSprite(std::string_view name);
/// The frames of a sequence, or the one sprite of that name; empty when there is neither.
SpriteSequence FindSequence(std::string_view name);

/// The pages' names: each is the file "atlas/<name>.png" under `AssetFolder`.
const std::vector<std::string>& AtlasPages();
/// The figure that a sprite shows: its name up to the first '/', so "hero_tamp" for "hero_tamp/walk/2". The figure's
/// still picture, if it has one, is the sprite of that name.
std::string_view FigureOf(std::string_view sprite);
/// The pages that hold the figure's frames ("name/..."), each once, in page order. Its still picture lies on its
/// folder's shared page, which only the scenes that show every figure's still need.
std::vector<std::string> PagesOfFigure(std::string_view name);
