/*
 * Spawns enemies with special attacks, or takes their projectiles straight from the pool, and
 * drives them into one exact moment of an attack before checking health, state, position or trail.
 * States are forced with ChangeFSMStat or awaited through the fixture, and simulated time then
 * carries the attack on. Values such as attack and rotation are read before the disturbance, so
 * that the checks compare against them rather than against fixed numbers.
 */
#include <cmath>

#include "combat/grid/grid_manager.h"
#include "core/geometry/layers.h"
#include "enemies/fsm/state_machine.h"
#include "enemies/projectiles/curved_projectiles.h"
#include "engine/render/trail_renderer.h"
#include "support/run_test.h"

namespace {

class Specialists : public Run {
 protected:
  // Polls the current state with a limit of 20, and returns false if the state never came up, so
  // callers wrap it in ASSERT_TRUE.
  bool WaitForState(Rouge_Enemy& enemy, Name state) {
    return WaitUntil([&] { return enemy.m_fsm->CurrentStat() == state; }, 20);
  }
};

TEST_F(Specialists, EachKindHurtsAStandingPlayerAndThenDiesOnce) {
  for (const char* id : {"Enemy_bat", "Enemy_ghost1", "Enemy_thrower", "Enemy_plant", "Enemy_knight"}) {
    // A new start for each kind brings the kill count back to zero, so the count of 1 below
    // belongs to this enemy alone.
    Start({});
    Rouge_Enemy& enemy = Spawn(id, {.at = {5, 0}});
    EXPECT_TRUE(WaitUntil([] { return Player().Hp() < 100; }, 20)) << id;
    // The kill has to wait until the enemy can be hurt, as some kinds may be immune in the middle
    // of an attack.
    ASSERT_TRUE(WaitUntil([&] { return !enemy.IsImmune(); })) << id;
    Kill(enemy);
    // Leaves time for a second death to be counted, if there were one.
    Wait(2);
    EXPECT_EQ(Horde().killenemiesCount, 1) << id;
  }
}

TEST_F(Specialists, AGhostThatIsStoppedInItsWindUpNeverDashes) {
  Rouge_Enemy& ghost = Spawn("Enemy_ghost1");
  // Read before the wind-up, so that a change of attack left behind by the broken skill would show
  // at the end.
  const int attack = ghost.Attack();
  ASSERT_TRUE(WaitForState(ghost, "FSM_Skill_Ghost1"));
  ghost.ChangeToForceActionMode();
  // Taken after the ghost is stopped; a dash that still went off within the next 1.5 s would move
  // it away from here.
  const Vec2 place = ghost.Position();
  Wait(1.5f);
  EXPECT_EQ(ghost.node->Layer(), Defult_Layer::Layer_Enemy);
  EXPECT_FALSE(ghost.IsImmune());
  EXPECT_EQ(ghost.Attack(), attack);
  EXPECT_EQ(ghost.Position(), place);
}

TEST_F(Specialists, AKnightKeepsItsAttackThroughABrokenChargeAndStandsAFling) {
  Rouge_Enemy& knight = Spawn("Enemy_knight", {.hp = 400});
  const int attack = knight.Attack();
  knight.ChangeFSMStat("FSM_knight_Skill");
  knight.OnKnock(1, kRight);
  EXPECT_EQ(knight.Attack(), attack);

  Rouge_Item& knife = Give("Item_knife");
  // Being flung out costs the knight 10 of its 400 health instead of its life, and the same 10 is
  // credited to the knife.
  knight.OutScreen(kRight, &knife);
  EXPECT_EQ(knight.Hp(), 390);
  EXPECT_EQ(knife.item_CaseDamage, 10);
}

TEST_F(Specialists, AKnightSaysSoWhenItLunges) {
  Rouge_Enemy& knight = Spawn("Enemy_knight", {.hp = 400});
  EXPECT_EQ(LogOf([&] { knight.ChangeFSMStat("FSM_knight_Attack"); }), "Attack\n");
  EXPECT_EQ(LogOf([&] { knight.ChangeFSMStat("FSM_knight_Idle"); }), "");
}

TEST_F(Specialists, AKnightsLandingHitsOnceEvenIfTheHitChangesItsState) {
  Rouge_Enemy& knight = Spawn("Enemy_knight", {.at = {15, 0}});
  int hits = 0;
  // The listener knocks the knight while its landing is still dealing the hit, so the state
  // changes in the middle of that state's own code. The hit must neither repeat nor leave the
  // knight immune.
  Player().eventManager.AddEvent(EntityEvents::Hurt, {&knight, [&](const DmgInfoPtr&) {
                                                        ++hits;
                                                        knight.OnKnock(1, kRight);
                                                      }});
  ASSERT_TRUE(WaitForState(knight, "FSM_knight_Jump"));
  Wait(1.1f);
  // The player is put beside the landing place only late in the jump, so that the landing is what
  // hits.
  MovePlayer(knight.Position() + kUp * 2.f);
  Wait(0.6f);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(knight.IsImmune());
}

TEST_F(Specialists, ALobThatIsShotDownLandsOnceAndItsNextFlightStartsAfresh) {
  const PoolKey skull("Enemy/EnemyBullet/EnemyThrowingEproj");
  int landings = 0;
  auto* lob = TakePooledAs<ThrowingEproj, Eproj>(skull);
  lob->Shoot({5, 0}, {9, 0}, 1, 3, false, 0);
  lob->AddOnDieAction({lob, [&] { ++landings; }});
  Wait(0.7f);
  Hit(*lob, 1);
  // The second hit finds a lob that is already down and must not count another landing.
  Hit(*lob, 1);

  // The pool has to hand back the very same object, or the checks below would say nothing about
  // leftovers. The extra parentheses keep the comma between the template arguments from splitting
  // the macro's arguments.
  ASSERT_EQ((TakePooledAs<ThrowingEproj, Eproj>(skull)), lob);
  lob->Shoot({5, 0}, {9, 0}, 1, 3, false, 0);
  Wait(0.5f);
  // Half a second into the new flight the lob is midway between x = 5 and x = 9, at 7, and 1.5 up.
  // Had the 0.7 s of the first flight still counted, it would be further on.
  EXPECT_LT(Distance(lob->Position(), {7, 1.5f}), 0.2f);
  Wait(0.6f);
  EXPECT_FALSE(lob->node->Active());
  // Still 1 after the second landing, so the action added for the first flight did not outlive it.
  EXPECT_EQ(landings, 1);
}

TEST_F(Specialists, AWaitingShotIsHarmlessAndCannotBeDestroyed) {
  LineEprojInfo shot(PoolKey("Enemy/Enemy_plant/Enemy_plant_proj"), kZero, kRight);
  shot.InitDelay(0.5f, 1).DelayShoot(10, 1, 1, true, true, false);
  // Dying during the wait has no effect: the shot is still active at 0.4 s, launches at 0.5 s, and
  // by 0.7 s has dealt its 10 damage and gone.
  shot.eproj->Die();
  Wait(0.4f);
  EXPECT_EQ(Player().Hp(), 100);
  EXPECT_TRUE(shot.eproj->node->Active());
  Wait(0.3f);
  EXPECT_EQ(Player().Hp(), 90);
  EXPECT_FALSE(shot.eproj->node->Active());
}

TEST_F(Specialists, AShownShotSpinsInPlaceWhileItWaitsAndAfterItsLaunch) {
  const PoolKey kNote{"Enemy/Boss_Rapper/Boss_proj_rapper_1"};
  LineEprojInfo hovering(kNote, {-3, 3}, kRight), waiting(kNote, {3, 3}, kRight);
  hovering.Spin(360).Show();
  waiting.Spin(360).InitDelay(0.5f, 1).DelayShoot(10, 1, 1, false, true, false);
  const float hoveringAt = hovering.eproj->node->Rotation(), waitingAt = waiting.eproj->node->Rotation();
  Wait(0.25f);
  for (const auto& [shot, from] : {std::pair{&hovering, hoveringAt}, {&waiting, waitingAt}}) {
    // A quarter of a second at 360 degrees a second is 90. The remainder brings the difference
    // into -180 to 180, so a rotation that passes a full turn in between still compares correctly.
    EXPECT_NEAR(std::remainder(shot->eproj->node->Rotation() - from, 360.f), 90, 10);
    EXPECT_EQ(shot->eproj->Position(), shot->startPos);
  }
  Wait(0.5f);
  EXPECT_GT(waiting.eproj->Position().x, 3) << "it flies once launched";
  const float launched = waiting.eproj->node->Rotation();
  Wait(0.1f);
  EXPECT_NEAR(std::remainder(waiting.eproj->node->Rotation() - launched, 360.f), 36, 5);
}

TEST_F(Specialists, APlantFeelsTheGroundThatItTakesRootOnEvenWhenTheWindPinsItToABarrier) {
  GridCtrl& map = *GridCtrl::Instance();
  map.AddGridInfo(map.NewGrid(GridCtrl::Vec3ToVec2Int({5.5f, 0.5f}), "Lava"));
  map.AddGridInfo(map.NewGrid(GridCtrl::Vec3ToVec2Int({6.5f, 0.5f}), "Barrier"));
  map.SetMapWind(kRight, 5);
  // The plant starts a hair left of x = 6, where the lava cell ends and the barrier begins, and
  // the wind pushes it right. It must stay on the lava side and carry that cell's tag.
  const Rouge_Enemy& plant = Spawn("Enemy_plant", {.at = {5.9999f, 0.5f}});
  Wait(0.5f);
  EXPECT_EQ(plant.CurrentGridTag, Name("Lava"));
  EXPECT_LT(plant.Position().x, 6);
}

TEST_F(Specialists, OnlyAStraightShotStartsItsTrailAfreshAtItsLaunch) {
  constexpr Vec2 kBefore{10, 10};
  // Gives the trail that a shot left where it was before its launch.
  const auto trailOf = [&](Eproj* shot) {
    shot->node->SetPosition(kBefore);
    shot->node->SetActive(true);
    auto* trail = shot->node->Add<TrailRenderer>();
    // Long enough that no point fades with age during the test, so a missing point means the trail
    // was cleared.
    trail->lifetime = 10;
    // One frame at the old place lets the trail record a point there.
    Frames(1);
    return trail;
  };
  // True while the trail still passes through a small box round the place before the launch.
  const auto left = [&](const TrailRenderer* trail) { return trail->Touches(Rect::Around(kBefore, {0.1f, 0.1f})); };

  LineEprojInfo straight(PoolKey("Enemy/Enemy_plant/Enemy_plant_proj"), {-10, 0}, kRight);
  const TrailRenderer* straightTrail = trailOf(straight.eproj);
  straight.Shoot(1, 1, 1);
  EXPECT_FALSE(left(straightTrail));

  auto* curved = TakePooled<BezierEproj>(PoolKey("Enemy/Boss_DarkSword/Eproj_darksword2"));
  const TrailRenderer* curvedTrail = trailOf(curved);
  curved->EProj_MoveType = Eproj::MoveType::Bezier2;
  curved->ctrlPos1 = {-10, 5};
  curved->Init(1, {-10, 0}, {-5, 0}, 1, false);
  EXPECT_TRUE(left(curvedTrail));

  auto* lob = TakePooledAs<ThrowingEproj, Eproj>(PoolKey("Enemy/EnemyBullet/EnemyThrowingEproj"));
  const TrailRenderer* lobTrail = trailOf(lob);
  lob->Shoot({-10, 0}, {-5, 0}, 1, 2, false, 1);
  EXPECT_TRUE(left(lobTrail));
}

}  // namespace
