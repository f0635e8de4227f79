/*
 * Measures triangles by clipping each one to the four sides of a rectangle in turn and summing the
 * areas left. The polygon passed from side to side gains and loses corners on the way. Nothing is
 * merged between triangles.
 */
#include "engine/render/coverage.h"

#include <array>

namespace {

/// Enough for a triangle cut by the four sides of a rectangle.
constexpr int kMostCorners = 9;

struct Polygon {
  std::array<Vec2, kMostCorners> corners;
  int count = 0;
};

/// Keeps the part of `shape` where `inside` holds; `cut` finds where an edge crosses the boundary.
template <class Inside, class Cut>
Polygon Clipped(const Polygon& shape, Inside inside, Cut cut) {
  Polygon kept;
  for (int i = 0; i < shape.count; ++i) {
    const Vec2 from = shape.corners[i], to = shape.corners[(i + 1) % shape.count];
    if (inside(from)) kept.corners[kept.count++] = from;
    // Runs only for ends on different sides, so the divisors in the `cut` functions are never
    // zero. Clipping (0,0), (4,0), (0,4) to x up to 2 gives (0,0), (2,0), (2,2), (0,4), with area
    // 6.
    if (inside(from) != inside(to)) kept.corners[kept.count++] = cut(from, to);
  }
  return kept;
}

Polygon ClippedToX(const Polygon& shape, float x, bool keepBelow) {
  return Clipped(
      shape, [=](Vec2 p) { return keepBelow ? p.x <= x : p.x >= x; },
      [=](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); });
}

Polygon ClippedToY(const Polygon& shape, float y, bool keepBelow) {
  return Clipped(
      shape, [=](Vec2 p) { return keepBelow ? p.y <= y : p.y >= y; },
      [=](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); });
}

double AreaOf(const Polygon& shape) {
  double twice = 0;
  for (int i = 0; i < shape.count; ++i) {
    const Vec2 a = shape.corners[i], b = shape.corners[(i + 1) % shape.count];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  // The sum's sign follows the winding, so dropping it counts triangles of either direction alike.
  return std::abs(twice) / 2;
}

}  // namespace

double CoveredArea(const DrawList& list, const DrawList::Batch& batch) {
  return CoveredArea(list.Points().subspan(batch.firstPoint, batch.pointCount),
                     list.Indices().subspan(batch.firstIndex, batch.indexCount), batch.clip);
}

double CoveredArea(std::span<const DrawList::Point> points, std::span<const int> indices, const Rect& within) {
  const Rect clip = within.Intersection(kCanvas);
  if (clip.Empty()) return 0;
  double area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Polygon shape{{points[indices[i]].position, points[indices[i + 1]].position, points[indices[i + 2]].position}, 3};
    // A triangle wholly outside one side is left with no corners; the later clips and the area sum
    // then loop over nothing and add 0.
    shape = ClippedToX(shape, clip.min.x, false);
    shape = ClippedToX(shape, clip.max.x, true);
    shape = ClippedToY(shape, clip.min.y, false);
    shape = ClippedToY(shape, clip.max.y, true);
    area += AreaOf(shape);
  }
  return area;
}
