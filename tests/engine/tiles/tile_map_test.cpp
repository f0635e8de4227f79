#include "engine/physics/queries.h"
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
  EXPECT_EQ(map->Find("Post")->Position(), Vec2(12.5f, 4.5f));
  EXPECT_TRUE(NearestAtPoint({10.5f, 3.5f}, LayerMask::All()));
  EXPECT_TRUE(NearestAtPoint({13.5f, 5.5f}, LayerMask::All()));
  EXPECT_FALSE(NearestAtPoint({11.5f, 3.5f}, LayerMask::All()));
}

TEST(Patches, CoverTheirCellsOnceWithRoundedCorners) {
  Coverage coverage({12, 12});
  for (int i = 0; i < 36; ++i) coverage.Set(3 + i % 6, 3 + i / 6, 1);
  std::vector<PatchCorner> corners;
  for (int i = 0; i < 144; ++i) TracePatch(coverage, 0.5f, {i % 12, i / 12}, corners);

  float area = 0;
  for (std::size_t i = 0; i < corners.size(); i += 3) {
    const Vec2 from = corners[i].position;
    area += std::abs(Cross(corners[i + 1].position - from, corners[i + 2].position - from)) / 2;
  }
  EXPECT_GT(area, 34.5f);
  EXPECT_LT(area, 36);
}
