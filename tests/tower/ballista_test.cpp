/*
 * Puts a ballista at (5, 0) and walks the player on and off it, to check the crew's speed and when
 * it shoots.
 */
#include "support/run_test.h"

using Ballista = Run;

TEST_F(Ballista, SlowsItsCrewButNeverPinsThemAndGivesBackWhatItTook) {
  Build("{base: Traps/Ballista, position: [5, 0]}");
  // The ballista takes 200 but leaves at least 100: 500 drops to 300, 250 stops at 100 instead of
  // 50, and 80, already lower, loses nothing.
  for (const auto& [free, manning] : {std::pair{500, 300}, {250, 100}, {80, 80}}) {
    Player().SetStat(StatName::stat_move_speed, free);
    MovePlayer({5, 0});
    Wait(0.7f);
    EXPECT_EQ(Player().Stat(StatName::stat_move_speed), manning);
    MovePlayer(kZero);
    Wait(0.1f);
    EXPECT_EQ(Player().Stat(StatName::stat_move_speed), free);
  }
}

TEST_F(Ballista, FiresOnlyWhileMannedAndByThePlayersAttack) {
  // Without crits the blow is exact: an attack of 10 takes 32, leaving 68.
  Build("{base: Traps/Ballista, position: [5, 0], children: {Bow: {Ballista_Stand: {BaseCrit: 0}}}}");
  Player().SetAttack(10);
  const Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {5, 6}, .hp = 100, .still = true});
  Wait(4);
  EXPECT_EQ(enemy.Hp(), 100);
  MovePlayer({5, 0});
  ASSERT_TRUE(WaitUntil([&] { return enemy.Hp() < 100; }, 4));
  EXPECT_EQ(enemy.Hp(), 68);
}
