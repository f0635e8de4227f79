/*
 * Builds tile maps from text and checks what comes of their cells: objects, colliders, lit pixels
 * and the stills that the ground is drawn from. Patch tracing is tested without a map, by adding
 * up the area of its triangles. The drawing tests look both at the draw list, which tells how the
 * ground is laid, and at screenshots, which tell what is seen.
 */
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/stage.h"
#include "engine/tiles/patch.h"
#include "support/engine_test.h"

using TileMaps = EngineTest;

TEST_F(TileMaps, PutObjectsAndCollidersOnTheirCellsAndInTheMargin) {
  AddContent(Table::GameObjects, "Post: {}");
  const Node* map = Build(R"(
position: [10, 5]
children: {Posts: {}, Walls: {layer: Barrier}}
TileMap:
  margin: 1
  outside: "#"
  rows: ["..p", "#w."]
  replace: {w: .}
  objects: [{cells: p, templates: [Post], under: Posts}]
  colliders: [{cells: "#w", carrier: Walls}])");

  ASSERT_EQ(map->Find("Posts")->ChildCount(), 1);
  // The map's position is its top left corner and rows go down: `p` in column 2 of row 0 has its
  // centre at (10 + 2.5, 5 - 0.5).
  EXPECT_EQ(map->Find("Post")->Position(), Vec2(12.5f, 4.5f));
  EXPECT_TRUE(NearestAtPoint({10.5f, 3.5f}, LayerMask::All()));
  // One cell right of the rows and one above them, so this collider comes from the margin, which
  // is filled with the outside cell.
  EXPECT_TRUE(NearestAtPoint({13.5f, 5.5f}, LayerMask::All()));
  // The `w` here is replaced by a plain cell before colliders are laid, although the collider's
  // cells name it.
  EXPECT_FALSE(NearestAtPoint({11.5f, 3.5f}, LayerMask::All()));
}

TEST(Patches, CoverTheirCellsOnceWithRoundedCorners) {
  Coverage coverage({12, 12});
  // A block of 6 by 6 cells, columns and rows 3 to 8, with empty cells all round it.
  for (int i = 0; i < 36; ++i) coverage.Set(3 + i % 6, 3 + i / 6, 1);
  std::vector<PatchCorner> corners;
  for (int i = 0; i < 144; ++i) TracePatch(coverage, 0.5f, {i % 12, i / 12}, corners);

  float area = 0;
  for (std::size_t i = 0; i < corners.size(); i += 3) {
    const Vec2 from = corners[i].position;
    // Areas count as positive whichever way a triangle winds, so a cell covered twice adds to the
    // sum instead of cancelling out.
    area += std::abs(Cross(corners[i + 1].position - from, corners[i + 2].position - from)) / 2;
  }
  // The block's 36 cells less a little at the corners: square corners would give the full 36, and
  // a cell left out at most about 35.
  EXPECT_GT(area, 34.5f);
  EXPECT_LT(area, 36);
}

/// A red field of 40 by 30 cells round the origin, seen in the dark with one light.
class LitGround : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera_ = Build("Camera: {background: '#0000ff'}");
    Build("AmbientLight: {intensity: 0.25}");
    Build("{position: [5, 0], PointLight: {innerRadius: 2, outerRadius: 4}}");
    Build(R"(
position: [-20, 15]
TileMap:
  sortingLayer: Ground
  rows: [)" +
          Rows() + R"(]
  paint: [{cells: ".", color: "#ff0000"}])");
  }

  /// Red and blue where the world point shows.
  std::pair<int, int> At(const Bitmap& picture, Vec2 world) const {
    const Vec2 canvas = camera_->Get<Camera>()->WorldToScreen(world);
    // Canvas heights go up and picture rows go down, hence the subtraction. Canvas units serve as
    // pixels here, four bytes to each, and `at` throws for a point outside the picture.
    const std::size_t pixel = (Round(kCanvasSize.y - canvas.y) * picture.size.x + Round(canvas.x)) * 4;
    return {picture.pixels.at(pixel), picture.pixels.at(pixel + 2)};
  }

  Node* camera_ = nullptr;

 private:
  static std::string Rows() {
    std::string rows;
    for (int i = 0; i < 30; ++i) rows += std::string(i ? ", " : "") + '"' + std::string(40, '.') + '"';
    return rows;
  }
};

TEST_F(LitGround, IsLitPointByPointWhereItCoversTheViewAndWithTheBackgroundElsewhere) {
  DrawList list;
  Stage::Current().Draw(list);
  EXPECT_TRUE(list.opaque) << "nothing of the background shows";

  Bitmap picture = TakeScreenshot();
  EXPECT_NEAR(At(picture, {5, 0}).first, 255, 3) << "in the light";
  // The ambient quarter of full red: 0.25 * 255 = 63.75.
  EXPECT_NEAR(At(picture, {-8, 0}).first, 64, 3) << "in the dark";
  // Both points lie between the inner radius of 2 and the outer one of 4, where the light fades
  // and a lopsided shape would show.
  EXPECT_NEAR(At(picture, {5 - 2.9f, 0}).first, At(picture, {5 + 2.9f, 0}).first, 4) << "the light is round";

  // The field ends at x = -20, so from here its left edge is in view with the background beyond
  // it.
  camera_->SetPosition({-22, 0});
  Stage::Current().Draw(list);
  EXPECT_FALSE(list.opaque);
  picture = TakeScreenshot();
  EXPECT_EQ(At(picture, {-25, 0}), std::pair(0, 64)) << "the background in the dark";
  EXPECT_NEAR(At(picture, {-17, 0}).first, 64, 3);
}

// Under the default camera, at the display heights that players mostly have, the ground's stills hold a texel for
// each pixel that shows them, so that the painter lays them on whole pixels; elsewhere they come near.
TEST_F(TileMaps, StillsHoldATexelForEachPixelOfTheDisplayAtItsCommonHeights) {
  Build("Camera: {}");
  Build(R"(
TileMap:
  sortingLayer: Ground
  rows: [".........................", "........................."]
  paint: [{cells: ".", color: "#ff0000"}])");
  for (const int height : {720, 768, 900, 1080, 1440, 2160, 1000}) {
    SCOPED_TRACE(height);
    DrawList list;
    list.pixelsPerCanvasUnit = height / kCanvasSize.y;
    Stage::Current().Draw(list);
    // Pixels per world unit: canvas units per world unit times pixels per canvas unit.
    const float pixelsPerUnit = Camera::MainView().scale * list.pixelsPerCanvasUnit;
    int stills = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
      const Still* still = list.StillOn(batch.page);
      if (!still) continue;
      ++stills;
      const float density = still->pixels.x / still->area.Size().x;
      // Of the heights above, 1000 alone is no multiple of 6, and there the density may be off by
      // a hundredth.
      if (height % 6 == 0) {
        EXPECT_NEAR(density, pixelsPerUnit, 1e-3f);
      } else {
        EXPECT_NEAR(density / pixelsPerUnit, 1, 0.01f);
      }
    }
    // Without a still in the list the loop would have checked nothing and passed.
    EXPECT_GT(stills, 0);
  }
}
