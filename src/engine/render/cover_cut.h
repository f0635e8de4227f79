#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

/// A batch's triangles less the parts that opaque drawings added after it hide (`DrawList::Hide`). Each triangle that
/// such an area crosses is split along the area's edges into triangles with new corners on them, their texels and
/// colours where the triangle's own would be interpolated to, and the parts within the area are left out. So what
/// shows is drawn as it was, but for the rounding of the new corners' colours to whole steps.
///
/// Two triangles that share an edge split it at the same points: a point where a line crosses an edge is worked out
/// from the edge's ends taken in one order, and both triangles of a cell, whose bounds are the same, are split by the
/// same areas' lines. Points on an upright or level edge lie on it exactly.
class CoverCut {
 public:
  /// Cuts the batch `index` of the list around what hides it. False if nothing hides it, and nothing is cut.
  bool Cut(const DrawList& list, int index);
  /// Cuts the triangles of `indices` over `points` around `covers`, on the canvas, taken in that order. A triangle is
  /// cut by a cover only where that leaves out at least `least` of its bounds that the covers taken before do not.
  void Cut(std::span<const DrawList::Point> points, std::span<const int> indices, std::span<const Rect> covers,
           float least = 0);

  /// What the batch `index` covers once cut, as `CoveredArea` counts it.
  double CoveredAreaOf(const DrawList& list, int index);

  /// The batch's points, then the new corners.
  std::span<const DrawList::Point> Points() const { return points_; }
  /// Into `Points()`.
  std::span<const int> Indices() const { return indices_; }

  /// No triangle is cut by more areas than this: those beyond are left to hide it by being drawn over it.
  static constexpr int kMostCovers = 4;
  /// The display pixels that a cover must leave out of a triangle's bounds for the triangle to be cut by it. The
  /// rasteriser sets up each new triangle and shades the blocks of pixels along each new edge twice: the overlap of a
  /// panel's two opaque rectangles, or the corner of one that just reaches a triangle, leaves out less than that costs.
  static constexpr float kLeastPixels = 100;

  /// A triangle's corner, or a new one: its colour is kept unrounded until the pieces are drawn.
  struct Corner {
    Vec2 position, texel;
    glm::vec4 color;
  };
  /// Enough for a triangle cut by the four sides of `kMostCovers` areas, a corner more for each side.
  static constexpr int kMostCorners = 3 + 4 * kMostCovers;
  /// Convex, counter-clockwise or clockwise as the triangle was.
  struct Piece {
    std::array<Corner, kMostCorners> corners;
    int count = 0;
  };

 private:
  /// Adds the pieces of `triangle` less `covers`.
  void CutTriangle(const Piece& triangle, std::span<const Rect> covers);
  /// Adds the piece as a fan of triangles.
  void Add(const Piece& piece);

  std::vector<DrawList::Point> points_;
  std::vector<int> indices_;
  /// Of the batch being cut: the areas that lie over its points.
  std::vector<Rect> covers_;
  /// Of the triangle being cut.
  std::vector<Piece> pieces_, nextPieces_;
};
