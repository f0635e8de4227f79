#include <gmock/gmock.h>

#include <cmath>

#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/textures.h"

namespace {

/// 100 x 50 pixels at (200, 300) of page 0, two units wide, with its origin in the middle.
Sprite Banner(std::vector<Rect> parts = {}) {
  Sprite sprite{.name = "banner", .x = 200, .y = 300, .width = 100, .height = 50, .size = {2, 1}};
  sprite.parts = std::move(parts);
  return sprite;
}

/// Where the point of the sprite at `share` of it from its top left lands, by the whole quad's corners.
Vec2 OnWholeQuad(const DrawList& whole, Vec2 share) {
  const auto points = whole.Points();
  const Vec2 topLeft = points[3].position;
  return topLeft + (points[2].position - topLeft) * share.x + (points[0].position - topLeft) * share.y;
}

/// Upright and unmoved, and turned, stretched and flipped.
const Transform kPlacements[] = {
    {.position = {10, 20}},
    {.position = {-3, 4}, .scale = {3, -2}, .right = Normalized(Vec2(1, 1))},
};

TEST(SpriteParts, OnlyThePartsAreDrawnWhereTheWholeWouldShowThem) {
  const Rect left{{0, 0}, {0.25f, 1}}, lowerRight{{0.5f, 0.6f}, {1, 1}};
  for (const Transform& at : kPlacements) {
    DrawList whole, cut;
    whole.view = cut.view = {40, {960, 540}};
    whole.AddSprite(Banner(), at);
    cut.AddSprite(Banner({left, lowerRight}), at);

    ASSERT_EQ(cut.Points().size(), 8u);
    ASSERT_EQ(cut.Batches().size(), 1u);
    const double full = CoveredArea(whole, whole.Batches()[0]);
    EXPECT_NEAR(CoveredArea(cut, cut.Batches()[0]), full * (0.25 + 0.5 * 0.4), full * 1e-4);
    // Each part's corners sit where the whole picture has them, with the texels that it has there.
    for (const DrawList::Point& point : cut.Points()) {
      const Vec2 share = (point.texel - Vec2(200, 300)) / Vec2(100, 50);
      const Vec2 expected = OnWholeQuad(whole, share);
      EXPECT_NEAR(point.position.x, expected.x, 1e-2) << share.x << ", " << share.y;
      EXPECT_NEAR(point.position.y, expected.y, 1e-2) << share.x << ", " << share.y;
    }
  }
}

/// A hexagon that leaves out the four corners, each a right triangle with sides of a quarter and a half.
const std::vector<Vec2> kHexagon{{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}, {0, 0.5f}};

TEST(SpriteParts, AnOutlineIsDrawnWhereTheWholeWouldShowIt) {
  for (const Transform& at : kPlacements) {
    DrawList whole, cut;
    whole.view = cut.view = {40, {960, 540}};
    whole.AddSprite(Banner(), at);
    Sprite outlined = Banner();
    outlined.outline = kHexagon;
    CutOutline(outlined);
    outlined.outlineFrom = 0;
    cut.AddSprite(outlined, at, Color::Hex(0x336699));

    ASSERT_EQ(cut.Points().size(), kHexagon.size());
    ASSERT_EQ(cut.Indices().size(), 3 * (kHexagon.size() - 2));
    const double full = CoveredArea(whole, whole.Batches()[0]);
    EXPECT_NEAR(CoveredArea(cut, cut.Batches()[0]), full * (1 - 4 * 0.25 * 0.5 / 2), full * 1e-4);
    for (const DrawList::Point& point : cut.Points()) {
      const Vec2 share = (point.texel - Vec2(200, 300)) / Vec2(100, 50);
      const Vec2 expected = OnWholeQuad(whole, share);
      EXPECT_NEAR(point.position.x, expected.x, 1e-2) << share.x << ", " << share.y;
      EXPECT_NEAR(point.position.y, expected.y, 1e-2) << share.x << ", " << share.y;
      EXPECT_EQ(point.b, 0x99) << "tinted like the whole";
    }
  }
}

TEST(SpriteParts, AnOutlineIsDrawnOnlyWhereTheSpriteIsLargeEnoughOnTheDisplayToGain) {
  Sprite outlined = Banner({{{0, 0}, {1, 0.8f}}});
  outlined.outline = kHexagon;
  CutOutline(outlined);
  ASSERT_GT(outlined.outlineFrom, 0);
  // The banner is 2 x 1 units: at scale s it covers 2 s^2 pixels of a display at one pixel a canvas unit.
  const float side = std::sqrt(outlined.outlineFrom / 2);
  struct Case {
    float scale, pixelsPerCanvasUnit;
    std::size_t points;
  };
  const Case cases[] = {{side * 0.9f, 1, 4}, {side * 1.1f, 1, 6}, {side * 1.1f, 0.8f, 4}, {side * 0.9f, 1.2f, 6}};
  for (const Case& each : cases) {
    DrawList list;
    list.pixelsPerCanvasUnit = each.pixelsPerCanvasUnit;
    list.AddSprite(outlined, Transform{.scale = {each.scale, each.scale}});
    EXPECT_EQ(list.Points().size(), each.points) << each.scale << " at " << each.pixelsPerCanvasUnit;
  }
}

TEST(SpriteParts, AnOutlineIsCutAlongItsShortestInnerEdgesAndPaysOnlyWhereItLeavesOutMore) {
  // The banner is twice as wide as it is high: its hexagon is cut across, not fanned from a corner along its length.
  Sprite whole = Banner();
  whole.outline = kHexagon;
  CutOutline(whole);
  ASSERT_EQ(whole.outlineTriangles.size(), 3 * (kHexagon.size() - 2));
  float inner = 0;
  std::vector<std::pair<int, int>> edges;
  for (std::size_t i = 0; i < whole.outlineTriangles.size(); i += 3) {
    for (int side = 0; side < 3; ++side) {
      const int from = whole.outlineTriangles[i + side], to = whole.outlineTriangles[i + (side + 1) % 3];
      const int gap = std::abs(from - to);
      if (gap != 1 && gap != Count(kHexagon) - 1) edges.emplace_back(std::min(from, to), std::max(from, to));
    }
  }
  std::ranges::sort(edges);
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  for (const auto& [from, to] : edges) inner += Length((kHexagon[to] - kHexagon[from]) * Vec2(100, 50));
  // Three diagonals: one straight down across each end (50 pixels) and one across the square between them (71), where
  // a fan from the first corner would add 79 + 71 + 50.
  EXPECT_EQ(edges.size(), 3u);
  EXPECT_NEAR(inner, 2 * 50 + 50 * std::sqrt(2.f), 0.01);

  Sprite diamond = Banner();
  diamond.outline = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
  CutOutline(diamond);
  Sprite tightParts = Banner({{{0.4f, 0}, {0.6f, 1}}});
  tightParts.outline = kHexagon;
  CutOutline(tightParts);
  EXPECT_LT(diamond.outlineFrom, whole.outlineFrom);
  EXPECT_TRUE(std::isinf(tightParts.outlineFrom));
  // A quad's own diagonal is a seam too, so a four-cornered outline of a whole sprite adds none and always pays.
  EXPECT_EQ(diamond.outlineFrom, 0);
}

TEST(SpriteParts, OutlinesInBandsAreCutEachOnItsOwnAndTheirSharedEdgeIsASeam) {
  // The hexagon's upper and lower halves, sharing the edge across its middle corner for corner.
  const std::vector<Vec2> upper{{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0, 0.5f}};
  const std::vector<Vec2> lower{{0, 0.5f}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}};
  Sprite banded = Banner();
  banded.outline = upper;
  banded.outline.insert(banded.outline.end(), lower.begin(), lower.end());
  banded.outlinePieces = {4, 4};
  CutOutline(banded);
  ASSERT_EQ(banded.outlineTriangles.size(), 12u);
  for (std::size_t i = 0; i < banded.outlineTriangles.size(); ++i) {
    const int corner = banded.outlineTriangles[i];
    EXPECT_EQ(corner / 4, i < 6 ? 0 : 1) << "a triangle reaches into the other band";
  }
  for (const Transform& at : kPlacements) {
    DrawList whole, cut;
    whole.view = cut.view = {40, {960, 540}};
    whole.AddSprite(Banner(), at);
    banded.outlineFrom = 0;
    cut.AddSprite(banded, at);
    const double full = CoveredArea(whole, whole.Batches()[0]);
    EXPECT_NEAR(CoveredArea(cut, cut.Batches()[0]), full * 0.75, full * 1e-4);
  }

  // Leaving out as much, the hexagon whole has inner edges of 171 pixels: one straight down across each end and one
  // across the square between them. The bands have 258: a diagonal each (79) and the shared edge (100).
  Sprite whole = Banner();
  whole.outline = kHexagon;
  CutOutline(whole);
  CutOutline(banded);
  EXPECT_GT(banded.outlineFrom, whole.outlineFrom);
}

TEST(SpriteParts, StretchedOverAnAreaThePartsStretchToo) {
  DrawList list;
  list.AddSprite(Banner({{{0.5f, 0}, {1, 0.5f}}}), Rect{{0, 0}, {400, 100}});
  const auto points = list.Points();
  ASSERT_EQ(points.size(), 4u);
  // The upper right quarter of the picture is the upper right quarter of the area, y being up on the canvas.
  const Rect bounds = Rect{points[0].position, points[0].position}
                          .Including(points[1].position)
                          .Including(points[2].position)
                          .Including(points[3].position);
  EXPECT_EQ(bounds.min, Vec2(200, 50));
  EXPECT_EQ(bounds.max, Vec2(400, 100));
}

TEST(HalfSize, AveragesSquaresOfFourAndDropsAnOddEdge) {
  // 3 x 3 pixels whose channels count up; the last column and row have no partner.
  Bitmap bitmap{{3, 3}, {}};
  for (int i = 0; i < 9 * 4; ++i) bitmap.pixels.push_back(static_cast<std::uint8_t>(i * 7));
  const Bitmap half = HalfSize(bitmap);
  ASSERT_EQ(half.size, Vec2i(1, 1));
  for (int channel = 0; channel < 4; ++channel) {
    const int sum =
        bitmap.pixels[channel] + bitmap.pixels[4 + channel] + bitmap.pixels[12 + channel] + bitmap.pixels[16 + channel];
    EXPECT_EQ(half.pixels[channel], (sum + 2) / 4) << channel;
  }
  EXPECT_EQ(HalfSize(Bitmap{{1, 6}, std::vector<std::uint8_t>(24)}).size, Vec2i(0, 3));
}

}  // namespace
