/*
 * Moves the player by keys, wind and dashes over a grid with blocked cells, and checks where
 * player and camera end up. Block marks the cell that holds a point as a barrier, and Hold presses
 * keys for a time and lets them go. Speeds and distances are judged from positions after a known
 * stretch of game time.
 */
#include "combat/grid/grid_manager.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/hud/ui_manager.h"
#include "support/run_test.h"

namespace {

class PlayerMovement : public Run {
 protected:
  static GridCtrl& Map() { return *GridCtrl::Instance(); }
  static void Block(Vec2 point) { Map().AddGridInfo(Map().NewGrid(GridCtrl::Vec3ToVec2Int(point), "Barrier")); }

  void Hold(std::initializer_list<Key> keys, float seconds) {
    for (Key key : keys) Input::Send(InputEvent::Press(key));
    Wait(seconds);
    for (Key key : keys) Input::Send(InputEvent::Release(key));
    // The release has to be taken in before the position is read, or the next step would start
    // with the keys still down.
    Frames(2);
  }
};

TEST_F(PlayerMovement, WalkingStopsAtAWallAndSlidesAlongIt) {
  // The blocked column spans x from 3 to 4, so the walk must end at 3.
  for (int y = -5; y < 15; ++y) Block({3.5f, y + 0.5f});
  Hold({Key::D}, 1.5f);
  EXPECT_NEAR(Player().Position().x, 3, 0.1f);
  EXPECT_EQ(Player().Position().y, 0);
  EXPECT_NEAR(Game().moveDistance, 3, 0.1f);

  Hold({Key::D, Key::W}, 1);
  EXPECT_LT(Player().Position().x, 3);
  // Five units in a second is the full walking speed, so pushing against the wall costs the slide
  // nothing.
  EXPECT_NEAR(Player().Position().y, 5, 0.5f);
}

TEST_F(PlayerMovement, ASlideOutOfACornerNeverEntersAnObstacle) {
  // The start lies in the corner of a cell closed above, to the right and on that diagonal. Long
  // frames make big steps, and the position is checked after each one.
  for (Vec2 wall : {Vec2(1.5f, 0.5f), Vec2(0.5f, 1.5f), Vec2(1.5f, 1.5f), Vec2(-0.5f, -0.5f)}) Block(wall);
  MovePlayer({0.95f, 0.95f});
  Input::Send(InputEvent::Press(Key::D));
  Input::Send(InputEvent::Press(Key::W));
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1, 0.1f);
    ASSERT_TRUE(Map().IsWalkableInMap(Player().Position())) << frame;
  }
}

TEST_F(PlayerMovement, TheWindCarriesOneWhoStandsByItsGrip) {
  Map().SetMapWind(kUp, 3);
  Wait(1);
  EXPECT_NEAR(Player().Position().y, 3 / Player().Grip(), 0.05f);
}

TEST_F(PlayerMovement, ADashCrossesAWallAndIsSafeUntilJustAfterIt) {
  Block({1.5f, 0});
  Player().UseDash(kRight, true);
  // A dash asked for during another takes no charge, so two of the three remain and the way still
  // leads right.
  Player().UseDash(kLeft, true);
  EXPECT_EQ(Player().currentDashCount, 2);
  Wait(0.7f);
  EXPECT_NEAR(Player().Position().x, 5 * 25.f / 33, 0.01f);
  EXPECT_FALSE(Hit(Player(), 10));
  Wait(0.2f);
  EXPECT_TRUE(Hit(Player(), 10));
}

TEST_F(PlayerMovement, DashChargesRunOutAndComeBackOneByOne) {
  const UIManager& hud = *UIManager::Instance();
  EXPECT_EQ(hud.DashCountText->Value(), "X3");
  for (int i = 0; i < 4; ++i) {
    Input::Tap(Key::Space);
    // The wait lets one dash finish before the next key press. The fourth press finds no charge,
    // which is why the distance is that of three dashes.
    Wait(0.55f);
  }
  EXPECT_EQ(hud.DashCountText->Value(), "X0");
  EXPECT_NEAR(Game().moveDistance, 3 * 5 * 25.f / 33, 0.05f);

  Wait(2);
  EXPECT_EQ(hud.DashCountText->Value(), "X1");
  Wait(4);
  EXPECT_EQ(hud.DashCountText->Value(), "X3");
  EXPECT_EQ(hud.DashCDText->Value(), "");
}

TEST_F(PlayerMovement, TheCameraStartsOnThePlayerAndSettlesAtItsOffsetWithinItsBounds) {
  AddContent(Table::Scenes, R"(
Offside:
  base: Arena
  children:
    Start: {position: [4, 4]}
    Camera: {FollowPalyer: {offset: [0, 2], starPos: [Start], max_x: 6}}
)");
  Start({.map = "Offside"});
  Wait(1);
  EXPECT_EQ(Player().Position(), Vec2(4, 4));
  EXPECT_EQ(Game().moveDistance, 0);

  MovePlayer({10, -3});
  Wait(2);
  // The player at x = 10 is beyond max_x, so the camera keeps its x of 4 and doesn't move up to 6.
  // Its height still follows: -3 + 2 = -1.
  EXPECT_EQ(NodeAt("Camera").Position().x, 4);
  EXPECT_NEAR(NodeAt("Camera").Position().y, -1, 0.02f);
}

}  // namespace
