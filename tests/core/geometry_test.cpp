/*
 * Checks the helpers for directions, lanes, enemy searches and moves. The first tests are pure
 * arithmetic; the later ones build colliders, a grid or the update loop, because searching,
 * walking and timed moves depend on the scene.
 */
#include "combat/grid/grid_manager.h"
#include "core/geometry/static_func.h"
#include "core/loop/update_loop.h"
#include "engine/assets/engine_settings.h"
#include "support/engine_test.h"

namespace {

using namespace StaticFunc;
using Geometry = EngineTest;

// Compares by distance, since sines and cosines miss the exact unit vectors slightly, and prints
// the actual point on failure.
testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  return testing::AssertionResult(Distance(actual, expected) <= tolerance) << actual.x << ", " << actual.y;
}

TEST_F(Geometry, DirectionsTurnClockwiseAndRotationsTheOtherWay) {
  EXPECT_TRUE(Near(GetDir(90), kRight));
  // Place 1 of 4 is a quarter turn. Half a degree more would shift the result by about 0.009, far
  // beyond the tolerance, so such a small offset has to be dropped, while 90 is added.
  EXPECT_TRUE(Near(GetCircleDir(1, 4, 0.5f), kRight));
  EXPECT_TRUE(Near(GetCircleDir(1, 4, 90), kDown));
  EXPECT_FLOAT_EQ(GetAngle(kRight, kUp), 90);
  // No turn gives 360 and not 0, and so does a vector without a direction.
  EXPECT_FLOAT_EQ(GetAngle(kUp, kUp), 360);
  EXPECT_FLOAT_EQ(GetAngle(kZero, kUp), 360);
  EXPECT_TRUE(Near(DirectionOf(Euler({0.6f, -0.8f}, 90)), {0.6f, -0.8f}));
}

TEST_F(Geometry, FansAndLanesAlternateFromTheMiddle) {
  // Offsets in units of the gap, with an odd count starting in the middle and an even one half a
  // gap beside it. Four lanes 2 apart lie at 1, -1, 3 and -3, and four shots 10 degrees apart turn
  // by 5, -5, 15 and -15.
  const std::vector<float> rows[] = {{0}, {0.5f, -0.5f, 1.5f, -1.5f}, {0, 1, -1, 2, -2, 3, -3}};
  for (const std::vector<float>& gaps : rows) {
    for (int i = 0; i < Count(gaps); ++i) {
      EXPECT_TRUE(Near(GetParallelPos(kZero, kUp, i, Count(gaps), 2), {2 * gaps[i], 0}));
      EXPECT_TRUE(Near(GetScatterDir(kUp, i, Count(gaps), 10), GetDir(10 * gaps[i])));
    }
  }
}

// On a line from 0 to 4 the middle half runs from 1 to 3. The enemy at 0.5 lies before it, the one
// at 2 is on the player's layer, and only the enemy at 2.9 is found.
TEST_F(Geometry, ABoxOfEnemiesCoversTheMiddleHalfOfItsLine) {
  Build("{layer: Enemy, position: [0.5, 0], CircleCollider: {radius: 0.1}}");
  Build("{layer: Player, position: [2, 0], CircleCollider: {radius: 0.1}}");
  Node* inside = Build("{layer: Enemy, position: [2.9, 0], CircleCollider: {radius: 0.1}}");
  std::array<Collider*, 4> buffer;
  const Colliders found = GetEnemiesInBox(kZero, {4, 0}, 0.5f, kRight, buffer);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->node, inside);
}

// The code's constants and the content's layer table are kept apart, so a number changed in just
// one of them would make collisions go by the wrong layer.
TEST_F(Geometry, TheLayerNumbersAreThoseOfTheContent) {
  using namespace Defult_Layer;
  const std::pair<std::string, int> layers[] = {{"Enemy", Layer_Enemy},
                                                {"Enemy_Proj", Layer_Enemy_Proj},
                                                {"Player", Layer_Player},
                                                {"Player_Proj", Layer_Player_Proj},
                                                {"Player_Summon", Layer_Player_Summon},
                                                {"Collection", Layer_Collections},
                                                {"MovingCollection", Layer_MoveCollection},
                                                {"Die_Enemy", Layer_DieEnemy},
                                                {"Puzzle_Enemy", Layer_PuzzleEnemy},
                                                {"Walkable", Layer_Walkeable},
                                                {"Unwalkable", Layer_UnWalkable},
                                                {"Barrier", Layer_Barrier},
                                                {"EnemySpwnPoint", Layer_SpawnPt},
                                                {"Indicator", Layer_Indicators}};
  for (const auto& [name, number] : layers) EXPECT_EQ(EngineSettings::Current().layers.Get(name), number) << name;
}

TEST_F(Geometry, AnObstacleThatAppearsLateStopsMovesAndRandomPlaces) {
  NewNode("Loop")->Add<ObjectUpdateMgr>();
  // The barrier covers x from 0 to 3, the right half of the map, but blocks the way only after its
  // delay.
  Build("{layer: Barrier, position: [1.5, 0], BoxCollider: {size: [3, 6]}, ChangeWakeable: {delay: 300, radius: 5}}");
  Frames(1);
  Build("GridCtrl: {MapLeftUp: [-3, 3], MapRightDown: [3, -3]}")->Get<GridCtrl>()->InitMap();
  EXPECT_TRUE(IsWalkeable({1, 0}));
  Wait(0.4f);

  Node* walker = Build("position: [-1, 0]");
  // The vector is a step and not a goal: -1 + 2 = 1 lies in the barrier and is refused. The flag
  // lets a move ignore obstacles but not the map's edge, so -1 + 9 = 8 fails even with it.
  MovePosition(walker, {2, 0});
  MovePosition(walker, {9, 0}, true);
  EXPECT_EQ(walker->Position(), Vec2(-1, 0));
  MovePosition(walker, {2, 0}, true);
  EXPECT_EQ(walker->Position(), Vec2(1, 0));

  for (int i = 0; i < 50; ++i) EXPECT_TRUE(IsWalkeable(GetRandomMoveablePos({2, 0}, 20)));
  // Everything within 1 of this point lies in the barrier, so the point itself comes back.
  EXPECT_EQ(GetRandomMoveablePos({2, 0}, 1), Vec2(2, 0));
}

TEST_F(Geometry, AThrowPassesItsEndAfterOneSecondAndFallsOn) {
  Node* ball = NewNode("Ball");
  DoBezierMove(ball, {1, 2}, {2, 0}, 2, true);
  Wait(1);
  EXPECT_TRUE(Near(ball->Position(), {2, 0}, 0.01f));
  EXPECT_TRUE(Near(ball->Right(), Normalized({1, -2}), 0.02f));
  // The throw does not stop at its end: x goes on by one unit a second, from 2 to 4.
  Wait(2);
  EXPECT_TRUE(Near(ball->Position(), {4, -8}, 0.2f));
}

TEST_F(Geometry, AGridMoveActsAtMostOnceAFrame) {
  Node* runner = NewNode("Runner");
  int calls = 0;
  DOGridMove(runner, {runner, [&] { ++calls; }}, {3, 0}, 0.5f, 0.05f);
  Frames(5, 0.25f);
  // An interval of 0.05 s would allow ten calls in 0.5 s, but at 0.25 s a frame the move is over
  // after two frames.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(runner->Position(), Vec2(3, 0));
}

}  // namespace
