/*
 * Fires beams, sweeps and bolts at dummies in known places, then counts the health they lost and
 * times how long each visual lasts. Most of the visuals come from the pool, so several tests use
 * one more than once to catch state left over from the previous use. Reading a line after
 * TimeToEnd shows how it looked when it finished.
 */
#include "combat/lasers/lasers.h"

#include "combat/lasers/growing_lines.h"
#include "combat/lasers/lightning_chain.h"
#include "combat/lasers/rotating_laser.h"
#include "engine/render/line_renderer.h"
#include "support/shot_test.h"

namespace {

const PoolKey kLine = PoolKey::FromBundle("Linerender");

using Lasers = ShootingRange;

TEST_F(Lasers, AOneShotBeamStrikesAllAlongItOnceAtHalfTime) {
  Rouge_Enemy& onIt = Dummy({2, 4});
  Rouge_Enemy& beyond = Dummy({8, 4});
  int kills = 0, wounds = 0;
  // The second use must start without the handlers of the first. Each use kills the fresh 1-health
  // dummy and wounds the one at x = 2, so both totals end at 2. A handler left over would count
  // the second use's hits again.
  for (int use = 0; use < 2; ++use) {
    Dummy({4, 4}, 1);
    auto* laser = TakePooled<CustomLaser>(kCustomLaser);
    laser->Init({.start = {0, 4}, .direction = kRight, .length = 6, .dmg = Damage(5), .seconds = 1});
    laser->OnKillAction.Add({laser, [&](const DmgInfoPtr&) { ++kills; }});
    laser->OnHitAction.Add({laser, [&](const DmgInfoPtr&) { ++wounds; }});
    Wait(0.45f);
    // At 0.45 s of a 1 s beam the strike is still to come, so only the damage of earlier uses
    // shows.
    EXPECT_EQ(Lost(onIt), use * 5);
    EXPECT_FLOAT_EQ(laser->node->Get<LineRenderer>()->StartWidth(), 0.5f);
    EXPECT_NEAR(TimeToEnd(*laser), 0.55f, 0.03f);
  }
  EXPECT_EQ(Lost(onIt), 10);
  EXPECT_EQ(Lost(beyond), 0);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(wounds, 2);
}

TEST_F(Lasers, AHeldBeamStrikesAtEverySecondIntervalNearItsEnd) {
  struct Case {
    float seconds, interval;
    int strikes;
    float lasts;
  };
  Rouge_Enemy& under = Dummy({4, 4});
  Rouge_Enemy& above = Dummy({4, 8});
  // The beam outlives the seconds it is given: 1.5 s lasts 2.5 s, and both short ones last 0.5 s.
  // Even when the interval is longer than the beam's own time, it strikes once.
  for (const Case& test : {Case{1.5f, 0.5f, 3, 2.5f}, Case{0.2f, 0.05f, 3, 0.5f}, Case{0.3f, 0.5f, 1, 0.5f}}) {
    const int before = Lost(under);
    auto* laser = TakePooled<ContinuousLaser>(kContinuousLaser);
    laser->Init({.start = {4, 12}, .direction = kDown, .length = 8, .dmg = Damage(1), .seconds = test.seconds},
                test.interval);
    // The beam comes down from y = 12 to y = 4, but only the last 2 units of it hurt. The dummy at
    // y = 4 is struck, while the one at y = 8 is passed over.
    laser->actualLenth = 2;
    EXPECT_NEAR(TimeToEnd(*laser), test.lasts, 0.07f);
    EXPECT_EQ(Lost(under) - before, test.strikes);
  }
  EXPECT_EQ(Lost(above), 0);
}

TEST_F(Lasers, ASweepHitsAllRoundAndThenGoes) {
  const std::array ring{&Dummy({3, 0}), &Dummy({0, -3}), &Dummy({-3, 0})};
  Rouge_Enemy& far = Dummy({0, 6});
  Node* line = NewNode("Sweep");
  line->Add<RotateLaser>()->Init({.length = 4, .dmg = Damage(1)});
  Wait(1.1f);
  EXPECT_FALSE(Alive(line));
  // One to three hits are accepted for each dummy within the length of 4, as the exact number
  // depends on how the turning meets the frames.
  for (const Rouge_Enemy* dummy : ring) EXPECT_NEAR(Lost(*dummy), 2, 1);
  EXPECT_EQ(Lost(far), 0);
}

TEST_F(Lasers, ABoltJoinsItsEndsAndNeverGetsANegativeWidth) {
  // Longer bolts get more segments, and one without any length still gets 6. There is always one
  // more point than there are segments.
  for (const auto& [length, segments] : {std::pair{20.f, 30}, std::pair{4.f, 12}, std::pair{0.f, 6}}) {
    auto* bolt = TakePooled<LightningChain>(PoolKey("Partical/thunder/lightningChain"));
    const auto* line = bolt->node->Get<LineRenderer>();
    bolt->endPoint = {length, 0};
    bolt->Init();
    EXPECT_EQ(Count(line->Points()), segments + 1);
    EXPECT_EQ(line->Points().back(), bolt->endPoint);
    EXPECT_NEAR(TimeToEnd(*bolt), 0.3f, 0.03f);
    EXPECT_EQ(line->StartWidth(), 0);
  }
}

TEST_F(Lasers, AGrowingLineTakesAtLeastOneStep) {
  auto* line = TakePooled<LineRenderer>(kLine);
  // CreateLinerender's result is not used here. Giving the line straight back makes it the one
  // handed out next, so this pointer can watch it. TimeToEnd lets it finish before the next round
  // needs it again.
  ReturnToPool(line);
  for (const auto& [delay, seconds] : {std::pair{0.f, 0.f}, std::pair{0.5f, 0.58f}}) {
    Line_Factorty::Instance().Create()->CreateLinerender(kZero, {4, 0}, kLine, 0.2f, delay);
    EXPECT_NEAR(TimeToEnd(*line), seconds, 0.03f);
    EXPECT_EQ(line->Points()[1], Vec2(4, 0));
  }
}

}  // namespace
