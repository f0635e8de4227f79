/*
 * Lets the player and enemies meet special ground and checks the stats, damage and movement that
 * result. The first test feeds cell kinds straight to the visit objects, without the map. The
 * others lay strips of cells across the arena, so that a walker cannot go round them, and then let
 * the run play on.
 */
#include "combat/grid/cell_kind.h"
#include "combat/grid/grid_manager.h"
#include "core/events/events.h"
#include "engine/input/input.h"
#include "support/run_test.h"

namespace {

struct Cells : Run {
  /// Covers the columns from `left` to `right` over the whole height of the arena.
  static void Strip(Name tag, int left, int right) {
    GridCtrl& map = *GridCtrl::Instance();
    for (int x = left; x <= right; ++x) {
      // A cell's y names its upper edge, so the rows start at MapLeftUp.y and stop before
      // MapRightDown.y, which is only the bottom border.
      for (int y = map.MapLeftUp.y; y > map.MapRightDown.y; --y) map.AddGridInfo(map.NewGrid({x, y}, tag));
    }
  }
};

}  // namespace

TEST_F(Cells, LeavingUndoesExactlyWhatEnteringDid) {
  AddContent(Table::ScriptableObjects, R"(
Bog_gridsc: {class: GridInfoSc, Tag: Bog, effectTarget: Both, PowerPlayer: true, PowerEnemies: true,
             Stats: {stat_attack: 5}, EnemiesStat: {stat_attack: 5}, ChangeGripBouns: true, PlayerGripBouns: -4,
             EnemiesGripBouns: -4, forbiddenHeal: true, AutoRecoverSpeed: 0.5, CardBounsName: [Melee], CardBounsValue: [1]}
IcyBog_gridsc: {base: Bog_gridsc, Tag: IcyBog, SpecialFunc: true, GridFuncsName: Grid_Ice})");
  Entity& player = Player();
  Entity& zombie = Spawn("Enemy_zombie");
  const auto state = [&] {
    return std::tuple(player.Attack(), player.grip, zombie.Attack(), zombie.grip, Horde().GetTypeDmg(DamageType::Melee),
                      Horde().GetSpecialValue(ExtraStat::AutoRecoverSpeed));
  };
  const auto before = state();
  // Each walker keeps one visit through the whole loop, since leaving a cell has to undo what
  // entering it did to that same walker.
  CellVisit playerVisit, zombieVisit;
  // Load is the plain ground between the two bogs. The state must differ from the start on each
  // bog and equal it again on each Load, so an effect undone twice or only in part shows up.
  // IcyBog takes over Bog's values and adds a special function, which must not disturb the
  // undoing.
  for (const char* name : {"Bog_gridsc", "Load_gridsc", "IcyBog_gridsc", "Load_gridsc"}) {
    const GridInfoSc* kind = NeedConfig<GridInfoSc>(name);
    playerVisit.StepPlayer(player, kind, 0);
    zombieVisit.StepEnemy(zombie, kind, 0);
    EXPECT_EQ(state() == before, kind->Tag == "Load") << name;
  }
}

TEST_F(Cells, LavaHurtsOnEntryAndTwiceASecondAndEnemiesThreeTimesAsMuch) {
  Strip("Lava", 5, 5);
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {5.5f, 8}, .hp = 100, .still = true});
  MovePlayer({5.5f, 0});
  GridCtrl::Instance()->SetMapWind(kUp, 0.1f);  // The player feels the ground only while moving.
  // 1.2 s holds three hits: on entry, at 0.5 s and at 1.0 s. The player loses 3 for each and the
  // enemy 9.
  Wait(1.2f);
  EXPECT_EQ(100 - Player().Hp(), 3 * 3);
  EXPECT_EQ(100 - zombie.Hp(), 3 * 9);
}

TEST_F(Cells, AWallKeepsAnEnemyOut) {
  Strip("Wall", 3, 3);
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {5, -0.5f}});
  // The wall fills x from 3 to 4, so passing 3.5 would mean being halfway through it. The check
  // after it makes sure that the enemy has not simply wandered off to the right.
  EXPECT_FALSE(WaitUntil([&] { return zombie.Position().x < 3.5f; }, 6));
  EXPECT_LT(zombie.Position().x, 5.5f);
}

TEST_F(Cells, AnEnemySlidesOverIceAndWalksOn) {
  Strip("Ice", 6, 11);
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {12.2f, -0.5f}});
  Wait(1.5f);
  // The ice covers x from 6 to 12 and the zombie starts just right of it. Within 1.5 s it must be
  // off the far side, and the forced direction must be cleared so that it walks by itself again.
  EXPECT_LT(zombie.Position().x, 6);
  EXPECT_GT(zombie.Position().x, 4);
  EXPECT_EQ(zombie.forceDirection, kZero);
}

TEST_F(Cells, AStepOfItsOwnMeetsTheCellBeforeArrivingAndADriftAfter) {
  Strip("Lava", 5, 5);
  float burntAt = 0;
  Player().eventManager.AddEvent(EntityEvents::AboutToBeHurt, {&Player(), [&](const DmgInfoPtr&) {
                                                                 // Zero stands for not burnt yet, so only the first
                                                                 // hit's position is kept.
                                                                 if (!burntAt) burntAt = Player().Position().x;
                                                               }});
  for (const bool walking : {true, false}) {
    // Standing clear of the lava for a second ends the previous round's visit, so that the next
    // contact counts as a new entry.
    MovePlayer({3.5f, 0.5f});
    Wait(1);
    Player().SetHp(100);
    // The lava begins at x = 5, only 0.05 away. A walker is burnt while still left of that edge,
    // whereas a player pushed by the wind is burnt only at 5 or beyond. burntAt is cleared after
    // the move so that it records this approach alone.
    MovePlayer({4.95f, 0.5f});
    burntAt = 0;
    GridCtrl::Instance()->SetMapWind(kRight, walking ? 0 : 3);
    if (walking) Input::Send(InputEvent::Press(Key::D));
    ASSERT_TRUE(WaitUntil([&] { return burntAt > 0; }, 1));
    if (walking) Input::Send(InputEvent::Release(Key::D));
    EXPECT_EQ(burntAt < 5, walking) << burntAt;
  }
}
