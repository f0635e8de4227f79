#include "engine/render/cover_cut.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Point = DrawList::Point;

/// Nearer than this to an edge, a corner counts as on it.
constexpr float kOnEdge = 1e-3f;

/// How far the point lies from the line through `a` and `b`.
float Off(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 along = b - a, off = point - a;
  return std::abs(along.x * off.y - along.y * off.x) / glm::length(along);
}

/// The corners that cutting the triangle around `cover` puts on the segment from `a` to `b`, besides its ends.
std::vector<Point> CornersOnEdge(const Point (&triangle)[3], Vec2 a, Vec2 b, const Rect& cover) {
  CoverCut cut;
  const int indices[] = {0, 1, 2};
  cut.Cut(triangle, indices, std::span(&cover, 1));
  std::vector<Point> on;
  for (const Point& point : cut.Points().subspan(3)) {
    if (Off(point.position, a, b) < kOnEdge && point.position != a && point.position != b) on.push_back(point);
  }
  return on;
}

// Two triangles that share an edge are cut at the same points of it, to the bit, whichever way round each has the
// edge's ends: a point worked out from the ends in the other order can land a rounding step off, and the rasteriser
// then leaves a pixel between the two triangles unpainted, or paints it twice. Quads of awkward coordinates, split
// along a diagonal, with covers whose sides cross it.
TEST(CoverCut, TrianglesSharingAnEdgeCutItAtTheSamePoints) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
  const auto point = [&](Vec2 at) {
    return Point{at + Vec2(spread(random), spread(random)),
                 at * 0.37f + Vec2(spread(random), spread(random)),
                 255,
                 255,
                 255,
                 255};
  };
  int shared = 0;
  for (int quad = 0; quad < 200; ++quad) {
    const Vec2 origin(10.3f * (quad % 20), 7.1f * (quad / 20));
    const Point p0 = point(origin), p1 = point(origin + Vec2(97, 3)), p2 = point(origin + Vec2(101, 89)),
                p3 = point(origin + Vec2(-4, 93));
    // The diagonal from p0 to p2 goes one way round in the first triangle and the other way in the second.
    const Point first[] = {p0, p1, p2}, second[] = {p0, p2, p3};
    const Rect cover{origin + Vec2(20 + 10 * spread(random), 30 + 10 * spread(random)),
                     origin + Vec2(70 + 10 * spread(random), 60 + 10 * spread(random))};
    // A cover's own corner next to the diagonal would be a corner of one triangle's pieces only.
    const Vec2 coverCorners[] = {cover.min, cover.max, {cover.min.x, cover.max.y}, {cover.max.x, cover.min.y}};
    if (std::ranges::any_of(coverCorners, [&](Vec2 c) { return Off(c, p0.position, p2.position) < 100 * kOnEdge; }))
      continue;
    const std::vector<Point> a = CornersOnEdge(first, p0.position, p2.position, cover);
    const std::vector<Point> b = CornersOnEdge(second, p0.position, p2.position, cover);
    ASSERT_EQ(a.size(), b.size()) << "quad " << quad;
    for (const Point& corner : a) {
      const bool same = std::ranges::any_of(
          b, [&](const Point& other) { return other.position == corner.position && other.texel == corner.texel; });
      EXPECT_TRUE(same) << "quad " << quad << ": a corner at " << corner.position.x << ", " << corner.position.y
                        << " of one triangle is not on the other";
    }
    shared += static_cast<int>(a.size());
  }
  EXPECT_GT(shared, 200) << "the covers cross the diagonals";
}

}  // namespace
