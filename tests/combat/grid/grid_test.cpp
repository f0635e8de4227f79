/*
 * Builds a small map in a bare scene and checks how colliders turn into cells, how the flow field
 * leads towards its target, and how entries stacked on one cell come and go. Colliders placed
 * before InitMap are read by it, and later ones by AddGridInfo with a centre and a size. The flow
 * leads to the player's cell unless a tower target holds it. A moved player is noticed only when a
 * frame runs.
 */
#include "combat/grid/grid_manager.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "support/engine_test.h"

namespace {

/// The cells from (-5, 5) to (4, -4), with the player in (0, 0).
struct MapGrid : EngineTest {
  // The map member is already built when this body runs, but it has no cells until a test calls
  // InitMap. The point is the middle of cell (0, 0), which reaches from y = -1 up to 0.
  MapGrid() { MovePlayerTo({0.5f, -0.5f}); }

  void MovePlayerTo(Vec2 position) { GameMgr::Instance().LastWalkablePos = position; }

  void Block(Vec2 center, Vec2 size, std::string_view layer = "Barrier") {
    // The tag is Ice whatever the layer, so a test can tell whether a cell took its kind from the
    // layer or from the tag. Doubled braces come out as single ones.
    Build(Format("{{layer: {0}, tag: Ice, position: [{1}, {2}], BoxCollider: {{size: [{3}, {4}]}}}}", layer, center.x,
                 center.y, size.x, size.y));
  }

  /// The steps that the flow field takes from a cell to its target, or -1 if it never gets there.
  int StepsFrom(Vec2i cell) const {
    const Grid* grid = map->GridAt(cell);
    // An unwalkable cell, a step off the map or a hundred steps without arriving all give -1, so a
    // flow that runs in circles cannot hang the test.
    for (int steps = 0; grid && grid->Walkable() && steps < 100; ++steps, grid = map->GetNextGrid(*grid)) {
      if (grid->vector2Int == map->curPos) return steps;
    }
    return -1;
  }

  GridCtrl* map = Build("GridCtrl: {MapLeftUp: [-5, 5], MapRightDown: [5, -5]}")->Get<GridCtrl>();
};

}  // namespace

TEST_F(MapGrid, CollidersBecomeCellsOfTheirKind) {
  Block({2.5f, 2.5f}, kOne);
  Block({3.5f, 2.5f}, kOne, "Unwalkable");
  Block({4.5f, 2.5f}, kOne, "Walkable");
  EXPECT_EQ(map->GetGrid(kZero), nullptr);
  map->InitMap();
  EXPECT_EQ(map->GetGrid({2, 3})->tag.Text(), "Barrier");
  // The upper edge y = 3 still belongs to cell (2, 3), and 3.01 is already in the plain cell above
  // it.
  EXPECT_EQ(map->GetGrid({2, 3.01f})->tag.Text(), "Load");
  EXPECT_EQ(map->GridAt({3, 3})->tag.Text(), "Unwalkeable");
  EXPECT_EQ(map->GridAt({4, 3})->tag.Text(), "Ice");
  EXPECT_EQ(map->GridAt({5, 3}), nullptr);
  // The square runs from x = -3 to 3 and from y = -2 to 4. It holds the two blocked cells (2, 3)
  // and (3, 3), while the Ice cell at x = 4 lies outside it.
  EXPECT_EQ(Count(map->GetPositionInMap({0.5f, 0.5f}, 0, 3)), 7 * 7 - 1 - 2);
}

TEST_F(MapGrid, TheFlowLeadsRoundAWallWithoutCuttingItsCorners) {
  // This wall fills column -1 from row 2 down to row -2.
  Block({-0.5f, -0.5f}, {1, 5});
  map->InitMap();
  EXPECT_EQ(StepsFrom({3, 3}), 3);
  // The way round is three up, two across and three down, which makes 8. Cutting the wall's
  // corners diagonally would need only 6, which is also why cell (-2, 2) must point straight up.
  EXPECT_EQ(StepsFrom({-2, 0}), 8);
  EXPECT_EQ(map->GridAt({-2, 2})->direction, kUp);

  MovePlayerTo({-3.5f, -0.5f});
  Frames(1);
  EXPECT_EQ(StepsFrom({-2, 0}), 2);
}

TEST_F(MapGrid, EntriesStackAndComeOffInAnyOrder) {
  map->InitMap();
  Grid* wall = map->NewGrid({1, 0}, "Wall");
  map->AddGridInfo(wall);
  // The wall stands on the straight way from (2, 0) to the player, so the flow must already lead
  // round it without a new InitMap.
  EXPECT_NE(map->GetNextGrid(*map->GridAt({2, 0})), wall);

  Block({1.5f, -0.5f}, kOne);
  const std::vector<Grid*> trap = map->AddGridInfo({1.5f, -0.5f}, 0.5f);
  EXPECT_EQ(Count(trap), 9);
  // The trap's entries were added later, so this takes the wall out from beneath one of them. The
  // cell stays blocked, now by the collider that the trap read.
  map->RemoveGridInfo(wall);
  EXPECT_FALSE(map->IsWalkableInMap({1.5f, -0.5f}));

  map->RemoveGridInfo(trap);
  // Removing entries that are already off must change nothing: the ground entry has to remain.
  map->RemoveGridInfo(trap);
  EXPECT_EQ(map->GridAt({1, 0})->tag.Text(), "Load");
  EXPECT_EQ(map->GridAt({2, 0})->direction, kLeft);
}

TEST_F(MapGrid, EachCellsValuesFollowItsTopEntryThroughEditsAndTurnsOfTheFlow) {
  EXPECT_EQ(map->GetCell(kZero), nullptr);
  // Names the first cell whose values differ from its top entry's.
  const auto firstStale = [&]() -> std::string {
    for (int y = 4; y >= -4; --y) {
      for (int x = -5; x < 5; ++x) {
        // Since y names the upper edge, the middle of a cell lies half a unit below it.
        const Vec2 middle(x + 0.5f, y - 0.5f);
        const Grid* top = map->GridAt({x, y});
        const GridCtrl::CellValue* cell = map->GetCell(middle);
        if (!cell || cell->direction != top->direction || cell->gridInfo != top->gridInfo ||
            cell->walkable != top->Walkable()) {
          return Format("{0},{1}", x, y);
        }
      }
    }
    return "";
  };

  Block({-0.5f, -0.5f}, {1, 5});
  map->InitMap();
  EXPECT_EQ(firstStale(), "") << "built";
  Grid* wall = map->NewGrid({1, 0}, "Wall");
  map->AddGridInfo(wall);
  EXPECT_EQ(map->GetCell({1.5f, -0.5f})->gridInfo, wall->gridInfo);
  EXPECT_EQ(firstStale(), "") << "a wall put on";
  Block({2.5f, -2.5f}, kOne);
  const std::vector<Grid*> patch = map->AddGridInfo({2.5f, -2.5f}, 1);
  EXPECT_EQ(firstStale(), "") << "a patch read anew";
  map->RemoveGridInfo(wall);
  EXPECT_EQ(firstStale(), "") << "the wall taken off";
  MovePlayerTo({-3.5f, -0.5f});
  Frames(1);
  EXPECT_EQ(firstStale(), "") << "the player moved";
  // The tower target turns the flow towards cell (4, -3), so the removal that follows must refresh
  // the values for a target other than the player.
  map->SetTowerMod({4.5f, -3.5f});
  map->RemoveGridInfo(patch);
  EXPECT_EQ(firstStale(), "") << "the patch taken off in tower mode";
  // The right border x = 5 belongs to no cell, and neither does a point above the top row.
  EXPECT_EQ(map->GetCell({5, -0.5f}), nullptr);
  EXPECT_EQ(map->GetCell({0.5f, 5.5f}), nullptr);
}

TEST_F(MapGrid, ATowerTargetHoldsTheFlowUntilTheLastOneGoes) {
  map->InitMap();
  map->SetTowerMod({4.5f, -0.5f});
  // Targets are counted even when they are the same point. After one removal the flow still leads
  // right to the tower, and only the second removal turns it back left to the player.
  map->SetTowerMod({4.5f, -0.5f});
  map->RemoveTowerMod();
  Frames(1);
  EXPECT_EQ(map->GridAt({2, 0})->direction, kRight);
  map->RemoveTowerMod();
  Frames(1);
  EXPECT_EQ(map->GridAt({2, 0})->direction, kLeft);
}

TEST_F(MapGrid, TheNearestWalkablePointIsWalkableInEitherMode) {
  for (bool towerMode : {false, true}) {
    GameMgr::Instance().TowerGameMode = towerMode;
    map->InitMap();
    // Writing the cost directly closes column 2 in these rows without adding entries, so the
    // answer for (2, 0) has to come from another cell.
    for (int y = -4; y <= 4; ++y) map->GridAt({2, y})->cost = Grid::kImpassable;
    EXPECT_TRUE(map->IsWalkableInMap(map->NearestWalkable({2, 0}))) << towerMode;
  }
}

TEST_F(MapGrid, AClampedPointHasACellInEitherMode) {
  for (bool towerMode : {false, true}) {
    GameMgr::Instance().TowerGameMode = towerMode;
    map->InitMap();
    // These are points far outside, the lower right border itself, which belongs to no cell, and
    // points within the last cell.
    for (Vec2 outside : {Vec2(-99, 99), Vec2(99, -99), Vec2(5, -5), Vec2(4.7f, -4.7f), Vec2(4.5f, -4.5f)}) {
      EXPECT_NE(map->GetGrid(map->GetPositionInMap(outside)), nullptr) << towerMode << " " << outside.x;
    }
  }
  // Both parts round down here, giving y = -2, whereas the map's cell for this point is (2, -1).
  EXPECT_EQ(GridCtrl::Vec3ToVec2Int({2.5f, -1.5f}), Vec2i(2, -2));
}
