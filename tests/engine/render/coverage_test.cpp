/*
 * Adds shapes to a draw list and compares the area its first batch covers with areas worked out by
 * hand.
 */
#include "engine/render/coverage.h"

#include <gtest/gtest.h>

namespace {

/// A right triangle with its right angle at `corner` and legs of `size` along the axes.
double AreaOfCorner(Vec2 corner, Vec2 size, Rect clip = kCanvas) {
  DrawList list;
  list.clip = clip;
  const Vertex vertices[] = {{corner}, {corner + Vec2(size.x, 0)}, {corner + Vec2(0, size.y)}};
  const int indices[] = {0, 1, 2};
  list.AddTriangles(0, vertices, indices);
  // A triangle may leave no batch at all, which counts as no area.
  return list.Batches().empty() ? 0 : CoveredArea(list, list.Batches()[0]);
}

// For the clipped case, the clip is a 50 by 50 square whose diagonal is the triangle's long side,
// so half of 2500 remains. The tolerance of 0.5 leaves room for rounding.
TEST(Coverage, CountsOnlyWhatLiesOnTheCanvasAndInsideTheClip) {
  struct Case {
    const char* what;
    Vec2 corner, size;
    Rect clip;
    double area;
  } const cases[] = {
      {"inside", {100, 100}, {200, 100}, kCanvas, 10'000},
      {"either way round", {300, 200}, {-200, -100}, kCanvas, 10'000},
      {"a quarter of it on the canvas", {-100, 0}, {200, 200}, kCanvas, 5'000},
      {"wholly off the canvas", {-500, -500}, {100, 100}, kCanvas, 0},
      {"cut by the clip's corner", {0, 0}, {100, 100}, {{50, 0}, {100, 50}}, 50 * 50 - 50 * 50 / 2.},
      {"larger than the canvas",
       {0, 0},
       {4 * kCanvasSize.x, 4 * kCanvasSize.y},
       kCanvas,
       kCanvasSize.x * kCanvasSize.y},
  };
  for (const Case& c : cases) EXPECT_NEAR(AreaOfCorner(c.corner, c.size, c.clip), c.area, 0.5) << c.what;
}

// Two equal quads of 100 by 100 give 20,000, not 10,000: the sum is of what is painted, not of
// what is seen.
TEST(Coverage, OverlapsCountEachTime) {
  DrawList list;
  const Vertex corners[] = {{{0, 0}}, {{100, 0}}, {{100, 100}}, {{0, 100}}};
  list.AddQuad(0, corners);
  list.AddQuad(0, corners);
  EXPECT_NEAR(CoveredArea(list, list.Batches()[0]), 20'000, 0.5);
}

}  // namespace
