/*
 * Opens blasts and areas among dummies and checks whom they reach, how often they act and when
 * they end. A test sets the bonuses first, then opens the object and plays it out with TimeToEnd
 * or Wait. Because areas and blasts are used more than once, some tests run a second use to show
 * what carries over and what does not.
 */
#include "combat/areas/area.h"
#include "combat/areas/explosion.h"
#include "core/events/events.h"
#include "support/shot_test.h"

namespace {

const PoolKey kFire{"Area/FireArea"};

using Areas = ShootingRange;

/// A source with no entity behind it, as a tower is.
struct Turret final : IHitbrodercaster {
  int Value() const override { return 0; }
  void SetValue(int /*total*/) override {}
};

TEST_F(Areas, TheExplosionBonusGrowsABlastForEveryoneInIt) {
  Horde().SetSpecialValues(ExtraStat::ExplosionBouns, 0.5f);
  // The distances from the centre are 0, 2 and 3, and 4 for the one outside. A bonus of 0.5 takes
  // the radius from 2 to 3 and the damage from 10 to 15.
  const std::array inside{&Dummy({6, 6}), &Dummy({8, 6}), &Dummy({6, 9})};
  Rouge_Enemy& outside = Dummy({2, 6});
  int heard = 0;
  Player().eventManager.AddEvent(EntityEvents::Exploded,
                                 {&Player(), [&](Explosion_Apply* blast) { heard += blast->count; }});
  EXPECT_NEAR(TimeToEnd(*Explode(Blasts::RoundFire, {6, 6}, 2, Damage(10))), 1.1f, 0.04f);
  for (const Rouge_Enemy* dummy : inside) EXPECT_EQ(Lost(*dummy), 15);
  EXPECT_EQ(Lost(outside), 0);
  EXPECT_EQ(heard, 3);
}

TEST_F(Areas, ABlastEchoesOnceAtAQuarterEvenWithNoEntityBehindIt) {
  Horde().SetSpecialValues(ExtraStat::DoubleExplosionRate, 1);
  Rouge_Enemy& middle = Dummy({6, 6});
  Rouge_Enemy& rim = Dummy({9, 6});
  Turret turret;
  for (int use = 1; use <= 2; ++use) {
    const DmgInfoPtr record = Damage(40);
    record->hitbrodercaster = &turret;
    TimeToEnd(*Explode(Blasts::Bomb, {6, 6}, 4, record));
    // Each use costs the middle 40 and an echo of 10. An echo of the echo would push the loss
    // above 50. The rim, 3 units out, is reached by the blast but not by its echo.
    EXPECT_EQ(Lost(middle), use * 50);
    EXPECT_EQ(Lost(rim), use * 40);
  }
}

TEST_F(Areas, AnAreaWaitsOutItsDelayAndThenHurtsAndBuffsAtItsIntervals) {
  Rouge_Enemy& inside = Dummy({6, 6});
  Rouge_Enemy& outside = Dummy({9, 6});
  Area* area = OpenArea(kFire, {6, 6},
                        {.area_range = 2,
                         .area_duration = 1.1f,
                         .area_delay = 0.4f,
                         .area_dmg_info = Damage(3),
                         .area_dmg_interval = 0.25f,
                         .area_buff_Name = BuffId::Buff_Slower,
                         .area_buff_interval = 0.2f,
                         .area_buff_chance = 100,
                         .area_buff_level = 1,
                         .area_buff_frame = 100});
  EXPECT_NEAR(TimeToEnd(*area), 1.5f, 0.04f);
  // Four hits of 3 fit into the 1.1 s, at 0.25, 0.5, 0.75 and 1 s. Hits during the delay or at the
  // very start would make it more than 12.
  EXPECT_EQ(Lost(inside), 12);
  EXPECT_TRUE(inside.IsSlower());
  EXPECT_EQ(Lost(outside), 0);
  EXPECT_FALSE(outside.IsSlower());
}

TEST_F(Areas, AnEndlessAreaPullsAndHealsUntilItIsEnded) {
  Rouge_Enemy& dummy = Dummy({7, 0});
  Player().SetHp(50);
  Area* area = OpenArea(kFire, {4, 0},
                        {.area_range = 5,
                         .area_duration = AreaInfo::kForever,
                         .area_grativation = 1,
                         .ToPlayer = true,
                         .area_heal_Value = 4,
                         .area_heal_interval = 0.4f});
  Wait(1);
  area->Die();
  Wait(0.5f);
  EXPECT_NEAR(dummy.Position().x, 5.5f, 0.1f);
  EXPECT_NEAR(Player().Position().x, 4.5f / Player().Grip(), 0.15f);
  // Two heals of 4 fall within the first second, at 0.4 s and 0.8 s. The half second after Die
  // would have brought a third at 1.2 s if the area still worked.
  EXPECT_EQ(Player().Hp(), 58);
}

TEST_F(Areas, AHealOfNothingStillKeepsItsTimeWhichTheNextUseInherits) {
  Player().SetHp(50);
  const auto open = [&](int heal) {
    return OpenArea(
        kFire, {4, 0},
        {.area_range = 5, .area_duration = AreaInfo::kForever, .area_heal_Value = heal, .area_heal_interval = 0.4f});
  };
  Area* first = open(0);
  Wait(0.3f);
  first->Die();
  Area* second = open(4);
  // The same object must come back, or the time kept from the first use could not show. A timer
  // starting from zero would leave the health at 50 after 0.2 s.
  EXPECT_EQ(second, first);
  Wait(0.2f);
  EXPECT_EQ(Player().Hp(), 54) << "the heal comes 0.1 s in, after the 0.3 s that the empty pass counted";
  second->Die();
}

TEST_F(Areas, ASurroundingAreaSpiralsRoundItsNode) {
  auto* area = TakePooled<SurroundingArea>(PoolKey("Area/SurroundArea_fire"));
  area->RotateTransform = Player().node;
  area->SurroundSpd = 90;
  area->LineMove = true;
  area->Active({.area_range = 1, .area_duration = 2});
  Wait(1);
  EXPECT_LT(Distance(area->Position(), {-3, 0}), 0.1f);
}

TEST_F(Areas, ACustomAreaRunsOnlyTheHandlersOfItsPresentUse) {
  auto& area = Bare<CustomArea>("CustomArea: {}");
  int loops = 0, stops = 0;
  for (int use = 0; use < 2; ++use) {
    area.Active({.area_duration = 0.65f, .area_interval = 0.3f});
    // The handlers are added after Active in each use. Each use gives two loops, at 0.3 s and 0.6
    // s, and one stop. Had the first handlers stayed, the second use would count double and the
    // totals would be 6 and 3.
    area.onLoop.Add({&area, [&] { ++loops; }});
    area.onStop.Add({&area, [&] { ++stops; }});
    TimeToEnd(area);
    area.Die();
  }
  EXPECT_EQ(loops, 4);
  EXPECT_EQ(stops, 2);
}

}  // namespace
