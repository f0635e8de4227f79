/*
 * Places traps beside the player and enemies in a running game and checks damage, movement,
 * walkable cells and bonuses as simulated time passes. Most traps are built from a named base with
 * a few fields changed, while the barricade comes with the map itself. Expected numbers follow
 * from the positions, speeds and durations given in each test.
 */
#include "combat/grid/grid_manager.h"
#include "enemies/traps/lantern.h"
#include "game/hud/ui_manager.h"
#include "support/run_test.h"

using Traps = Run;

TEST_F(Traps, HurtEnemiesTwiceAsMuchAsThePlayerAndMoreAsTheRunGoesOn) {
  const struct {
    const char* trap;
    int damage;
  } cases[] = {
      // A leg of no length must not spoil the spike's position.
      {"{base: Traps/Spike, Trap_MovingSpike: {Pos2: [0, 0]}}", 4},
      {"{base: Traps/Crusher}", 22},
      {"{base: Traps/Punch}", 30},
      {"{base: Traps/BeamAlongX}", 4},
  };
  for (const auto& [trap, damage] : cases) {
    SCOPED_TRACE(trap);
    Start({});
    const Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {0.4f, 0}, .hp = 1000, .still = true});
    Build(trap);
    ASSERT_TRUE(WaitUntil([] {
      // Set again at each poll so the clock stays at this point of the run, on which the damage
      // depends.
      UIManager::Instance()->cur_time = 121;
      return Player().Hp() < 100;
    }));
    EXPECT_EQ(Player().Hp(), 100 - damage);
    // The enemy stands 0.4 from the player in the same trap, so one strike reaches both: the spike
    // leaves the player 96 and the enemy 992.
    EXPECT_EQ(enemy.Hp(), 1000 - 2 * damage);
  }
}

TEST_F(Traps, ASpikeRetracesItsTwoLegs) {
  const Node* spike =
      Build("{position: [2, 2], Trap_MovingSpike: {MoveType: TwoLine, moveSpeed: 4, Pos2: [4, 2], Pos3: [4, 6]}}");
  // The way out and back, starting from (2, 2). At speed 4 the legs of length 2 and 4 take 0.5 s
  // and 1 s, within the limit of 2, and the spike must stop exactly on each corner for the
  // comparison to hold.
  for (const Vec2 corner : {Vec2(4, 2), Vec2(4, 6), Vec2(4, 2), Vec2(2, 2)}) {
    EXPECT_TRUE(WaitUntil([&] { return spike->Position() == corner; }, 2));
  }
}

TEST_F(Traps, APunchFinishesAWeakEnemyByThrowingItOut) {
  const Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {6, 0}, .hp = 20, .still = true});
  Build("{base: Traps/Punch, position: [5, 0]}");
  EXPECT_TRUE(WaitUntil([&] { return enemy.HasDie && enemy.Position().x > 10; }));
  EXPECT_EQ(Player().Hp(), 100);
}

TEST_F(Traps, BeltsCarryThePlayerToTheirEndAndLetGo) {
  // Three belts side by side. The player starts off their centre line and is set down in the
  // middle of the next cell, at x = 5.5, free to move again.
  for (const float x : {2.5f, 3.5f, 4.5f}) Build("{base: Traps/BeltRight}")->SetPosition({x, 0.5f});
  MovePlayer({2.3f, 0.3f});
  Wait(3);
  EXPECT_LT(Distance(Player().Position(), {5.5f, 0.5f}), 0.01f);
  EXPECT_FALSE(Player().forbiddenMove());
}

TEST_F(Traps, ABarricadeThatStandsFromTheStartStillFalls) {
  // The wall is part of the scene, so it is there when the map loads instead of being built into a
  // running game.
  AddContent(Table::Scenes,
             "Walled: {base: Arena, children: {Wall: {base: Traps/Barricade, position: [3.5, 0.5], Trap_Wall: "
             "{duration: 1}}}}");
  Start({.map = "Walled"});
  Frames(2);
  EXPECT_FALSE(GridCtrl::Instance()->IsWalkableInMap({3.5f, 0.5f}));
  Wait(1.2f);
  EXPECT_TRUE(GridCtrl::Instance()->IsWalkableInMap({3.5f, 0.5f}));
}

TEST_F(Traps, OverlappingLanternsGiveTheirBonusOnceUntilTheLastGoesOut) {
  Trap_Lantern::Place(3, kZero, 1);
  Trap_Lantern::Place(3, kRight, 2);
  // The lanterns burn for 1 s and 2 s. At 0.5 s both are lit and at 1.5 s only the second, with
  // the same bonus of 0.5; at 2.5 s both are out.
  for (const float seconds : {0.5f, 1.f}) {
    Wait(seconds);
    EXPECT_FLOAT_EQ(Player().AttackSpeed(), 0.5f);
  }
  Wait(1);
  EXPECT_EQ(Player().AttackSpeed(), 0);
  EXPECT_TRUE(Horde().PlayerSpecialTags.empty());
}
