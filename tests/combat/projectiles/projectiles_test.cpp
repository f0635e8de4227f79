/*
 * Fires projectiles of many kinds at dummies on a shooting range and checks whom they hit, how
 * long they last and where they end. A shot comes either from the pool by its key or bare, built
 * from a short component text that sets little or nothing. A test places its dummies, starts the
 * shot, runs it with TimeToEnd and then reads the health lost or the final position. Several tests
 * fly one object twice, because a pooled shot must not carry handlers, timers or counts over from
 * its last use.
 */
#include "combat/projectiles/ball_projectiles.h"
#include "combat/projectiles/bouncing_projectiles.h"
#include "combat/projectiles/elliptical_orbit.h"
#include "combat/projectiles/falling_projectile.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "combat/projectiles/projectile_factory.h"
#include "combat/projectiles/rocket.h"
#include "engine/render/particle_system.h"
#include "support/shot_test.h"

namespace {

const PoolKey kArrow{"Projectile/Projectile_arrow/Projectile_arrow"};

using Projectiles = ShootingRange;

// Two flights in separate lanes, so that the second meets four fresh dummies while the shot itself
// is reused.
TEST_F(Projectiles, AShotPassesAsManyEnemiesAsItPiercesAndIsAsGoodAsNewAfterwards) {
  Projectile* first = nullptr;
  int ends = 0;
  for (const float lane : {3.f, 6.f}) {
    // One health each, so that nobody is there to be hit twice.
    const std::array row{&Dummy({2, lane}, 1), &Dummy({4, lane}, 1), &Dummy({6, lane}, 1), &Dummy({8, lane}, 1)};
    // Piercing 2 lets the shot pass two enemies and end at the third: those at x = 2, 4 and 6 die,
    // and the one at x = 8 keeps its 1 health.
    Projectile* shot =
        ::Launch(kArrow, {.startPos = {0, lane}, .direction = kRight, .dmginfo = Damage(5), .precing = 2});
    // The second flight must get the very same object from the pool, or the loop would prove
    // nothing about leftovers.
    ASSERT_TRUE(!first || shot == first);
    first = shot;
    int kills = 0, wounds = 0;
    // Handlers are added anew for each flight. The counters of kills and wounds live in the loop
    // body, so a handler left from the first flight would write to variables that are gone.
    shot->OnKillAction.Add({shot, [&](const DmgInfoPtr&) { ++kills; }});
    shot->OnHitAction.Add({shot, [&](const DmgInfoPtr&) { ++wounds; }});
    shot->OnDestoryAction.Add({shot, [&] { ++ends; }});
    EXPECT_LT(TimeToEnd(*shot), 0.5f);
    // The shot has already ended here, so this further Die must not report another end.
    shot->Die();
    EXPECT_EQ(kills, 3);
    // A deadly hit is reported as a kill and not as a hit too.
    EXPECT_EQ(wounds, 0);
    EXPECT_EQ(row[3]->Hp(), 1);
  }
  // One end per flight. Had the first flight's handler survived, the second flight would have
  // added two and made it 3.
  EXPECT_EQ(ends, 2);
}

// The shot stands still on the dummy for one second. At 1 damage a hit the loss counts the hits:
// 0.95 * 75 = 71.25, so 70 to 73 hits pass.
TEST_F(Projectiles, AnAreaShotHitsAtEveryStepAndLastsItsTime) {
  Rouge_Enemy& dummy = Dummy({4, 4});
  Projectile* shot = ::Launch(kArrow, {.start = {4, 4},
                                       .dmg = Damage(1),
                                       .path = ShotPath::stop,
                                       .seconds = 1,
                                       .aoe = true,
                                       .lineLength = 0,
                                       .radius = 1});
  EXPECT_NEAR(TimeToEnd(*shot), 1, 0.03f);
  EXPECT_NEAR(Lost(dummy), 0.95f * 75, 2);
}

// Flying right along y = 5, the shot has y = 4 on its right and y = 6 on its left. A side that
// flipped between flights would strike the left dummy on the second one.
TEST_F(Projectiles, ACrosswiseShotSweepsTheSameSideOnEveryFlight) {
  Rouge_Enemy& right = Dummy({3, 4});
  Rouge_Enemy& left = Dummy({3, 6});
  for (int flight = 0; flight < 2; ++flight) {
    // Losses add up over both flights, so the second is measured against what the first left.
    const int before = Lost(right);
    auto* wave = TakePooled<Projectile>(kArrow);
    // Set before InitProj, and again on each flight, since the object goes back to the pool in
    // between.
    wave->VerticalDmg = true;
    wave->InitProj(
        {.start = {0, 5}, .direction = kRight, .dmg = Damage(1), .seconds = 0.3f, .aoe = true, .lineLength = 1});
    TimeToEnd(*wave);
    EXPECT_GT(Lost(right), before);
  }
  EXPECT_EQ(Lost(left), 0);
}

// At speed 10 the shot has come to y = 4 after 0.4 s, when its target is switched off. Flying on
// for the second 0.4 s would take it to y = 8.
TEST_F(Projectiles, AHomingShotWaitsOnceItsTargetIsGone) {
  Node* target = NewNode("Target");
  target->SetPosition({0, 10});
  auto* shot = TakePooled<Projectile>(kArrow);
  shot->targetTrans = target;
  shot->InitProj({.dmg = Damage(1), .path = ShotPath::follow, .speed = 10});
  Wait(0.4f);
  target->SetActive(false);
  Wait(0.4f);
  EXPECT_NEAR(Distance(shot->Position(), {0, 4}), 0, 0.2f);
}

TEST_F(Projectiles, AConfigFillsInWhatTheLauncherLeftAndAMissingOneIsReported) {
  Rouge_Enemy& dummy = Dummy({5, 3});
  Projectile* spark = Projectile_Factory::Instance().Create("Projectile_spark");
  // The 5 given here is the lifetime, and it has to win over whatever the config holds.
  spark->SetCourse({0, 3}, kRight, Damage(7), 0, 5)->InitProj(0);
  EXPECT_EQ(spark->Proj_exsit_time, 5);
  // The hit on the dummy ends the flight long before those 5 s are over.
  EXPECT_NEAR(TimeToEnd(*spark), 0.2f, 0.05f);
  EXPECT_EQ(Lost(dummy), 7);

  Projectile* arrow = nullptr;
  // The missing config must be reported, yet the factory still has to hand out a usable arrow: it
  // deals its 7 below, which makes 7 + 7 = 14.
  EXPECT_NE(ErrorsOf([&] { arrow = Projectile_Factory::Instance().Create("Projectile_arrow"); }), "");
  arrow->SetCourse({0, 3}, kRight, Damage(7))->InitProj(0);
  TimeToEnd(*arrow);
  EXPECT_EQ(Lost(dummy), 14);
}

TEST_F(Projectiles, TheParticlesOfARayHitGoBackToThePool) {
  Dummy({2, 3});
  Proj_scobj config;
  config.Proj_HitParticalPath = PoolKey("Partical/ice/IceImpact");
  // Taking the effect and giving it back at once leaves a known object in the pool. The shot's hit
  // then plays that same object, which lets the test watch it.
  auto* effect = TakePooled<ParticleSystem>(config.Proj_HitParticalPath);
  ReturnToPool(effect);
  auto* shot = TakePooled<Projectile>(kArrow);
  shot->InitProjInfo(&config);
  shot->SetCourse({0, 3}, kRight, Damage(1))->InitProj(0);
  TimeToEnd(*shot);
  EXPECT_NEAR(TimeToEnd(*effect), 1, 0.4f);
  // Getting the same object again shows that it returned to the pool by itself after playing.
  EXPECT_EQ(TakePooled<ParticleSystem>(config.Proj_HitParticalPath), effect);
}

// Compares the plain projectile with the line shot, both standing on a dummy at speed 0. With 1
// damage a hit, the loss is the number of hits, and piercing 1000 keeps the shot from being used
// up.
TEST_F(Projectiles, TheLineShotSpinsWaitsLongerAfterAPierceAndMakesNoLastCheck) {
  // The columns hold the degrees turned over the whole flight, the hits of a normal flight and the
  // hits when the check is left to the end. Spinning at 90 degrees a second for 0.5 s gives 45.
  const struct {
    const char* kind;
    float turned;
    int hits, lastHits;
  } kinds[] = {{"Projectile", 0, 11, 1}, {"Projectile_move_line", 45, 8, 0}};
  float lane = 2;
  // Each flight gets its own dummy three units further up, so that neither losses nor hits mix.
  const auto fly = [&](const char* kind, bool lastCheckOnly) {
    Rouge_Enemy& dummy = Dummy({4, lane});
    auto& shot = Bare<Projectile>(std::string(kind) + ": {}");
    shot.Proj_Self_Rotate = true;
    shot.Proj_Self_RotateSpd = 90;
    shot.InitProj(
        {.start = {4, lane}, .direction = kRight, .dmg = Damage(1), .pierce = 1000, .seconds = 0.5f, .speed = 0});
    shot.BezierAndCheckWhenDestory = lastCheckOnly;
    lane += 3;
    // Half of the 0.5 s flight, so a spinning shot should stand at 22.5 degrees.
    Wait(0.25f);
    const float turned = shot.node->Rotation();
    TimeToEnd(shot);
    return std::pair(turned, Lost(dummy));
  };
  for (const auto& [kind, turned, hits, lastHits] : kinds) {
    SCOPED_TRACE(kind);
    const auto [spun, struck] = fly(kind, false);
    EXPECT_NEAR(spun, turned / 2, 1);
    EXPECT_EQ(struck, hits) << "after each pierce it waits 0.03 s, or 0.05 s";
    // With the check left to the end, the plain projectile still hits once and the line shot not
    // at all.
    EXPECT_EQ(fly(kind, true).second, lastHits);
  }
}

// One stone is thrown twice, first as a timed throw that strikes a single place, then as an
// instant one with an area. The dummy at the target takes 5 + 5 = 10, the one 1.2 units beside it
// takes 5 from the area alone.
TEST_F(Projectiles, ALobStrikesOnlyWhereItLands) {
  Rouge_Enemy& onTheWay = Dummy({2, 4});
  Rouge_Enemy& there = Dummy({6, 4});
  Rouge_Enemy& beside = Dummy({6, 5.2f});
  auto& stone = Bare<BezierAnimProj>("BezierAnimProj: {}");
  int landings = 0;
  const auto lob = [&](float seconds, bool aoe) {
    stone.Shoot({.start = {0, 4}, .end = {6, 4}, .seconds = seconds, .dmg = Damage(5), .aoe = aoe});
    // Added after each Shoot. Two landings in the end mean that the first handler was dropped and
    // that the extra Die below counts for nothing.
    stone.DieAction.Add({&stone, [&] { ++landings; }});
    EXPECT_NEAR(TimeToEnd(stone), seconds, 0.03f);
    const float past = stone.Position().x - 6;
    EXPECT_EQ(stone.Position().y, 4);
    // Covering 6 units in 0.51 s is about 11.8 units a second, so 0.05 to 0.3 units too far is
    // less than 0.03 s of flight. An instant throw lands exactly on the end.
    EXPECT_TRUE(seconds > 0 ? past > 0.05f && past < 0.3f : past == 0) << "the last step carries on past the end";
    stone.Die();
  };
  lob(0.51f, false);
  lob(0, true);
  EXPECT_EQ(landings, 2);
  EXPECT_EQ(Lost(onTheWay), 0);
  EXPECT_EQ(Lost(there), 10);
  EXPECT_EQ(Lost(beside), 5);
}

// The fuse starts burning on landing: 0.4 + 0.6 = 1 s for the first throw, and 0 + 0.6 = 0.6 s for
// the one without a flight.
TEST_F(Projectiles, AFirecrackerGoesOffAfterItsFlightAndItsFuse) {
  auto& cracker = Bare<Projectile_fireCrack>("Projectile_fireCrack: {}");
  int bangs = 0;
  cracker.bombTime = 0.6f;
  for (const float flight : {0.4f, 0.f}) {
    // Here the handler is added before Shoot, which therefore has to keep it, while the bang has
    // to drop it: a kept one would make three bangs instead of two.
    cracker.BombAction.Add({&cracker, [&] { ++bangs; }});
    cracker.Shoot({.end = {3, 3}, .height = 2, .seconds = flight});
    EXPECT_NEAR(TimeToEnd(cracker), flight + 0.6f, 0.03f);
  }
  EXPECT_EQ(bangs, 2);
}

TEST_F(Projectiles, AFallThatIsCutShortDoesNotEndTheNextOne) {
  const PoolKey key{"Partical/FallenStar"};
  int landings = 0;
  auto* star = TakePooled<FallenProjectile>(key);
  const Handler<> land{star, [&] { ++landings; }};
  star->Init({0, 9}, {0, 1}, 0.2f, land, 1, 0);
  star->Die();
  // The pool gives back the star that has just been stopped. If its first fall of 0.2 s were still
  // running, it would end this one of 0.5 s too early.
  TakePooled<FallenProjectile>(key)->Init({5, 9}, {5, 1}, 0.5f, land, 1, 0);
  EXPECT_NEAR(TimeToEnd(*star), 0.52f, 0.03f);
  EXPECT_NEAR(Distance(star->Position(), {5, 1}), 0, 0.01f);
  // The fall that was cut short counts as a landing as well, so there is one for each Init.
  EXPECT_EQ(landings, 2);
}

// With a single dummy there, the bounces have to come back to it. Knife hits cost 100 and shuriken
// hits 1, so the total tells them apart: 3 * 100 + 4 * 1 = 304 for each round.
TEST_F(Projectiles, AKnifeAndAShurikenHitOnceMoreThanTheyBounce) {
  Rouge_Enemy& dummy = Dummy({3, 4});
  auto& knife = Bare<Projectile_knife>("Projectile_knife: {}");
  auto& shuriken = Bare<Projectile_shuriken>("Projectile_shuriken: {}");
  for (int use = 1; use <= 2; ++use) {
    knife.InitProj({.startPos = {0, 4}, .direction = kRight, .dmginfo = Damage(100), .precing = 2});
    EXPECT_NEAR(TimeToEnd(knife), 1.15f, 0.1f);
    shuriken.Init({.start = {0, 4}, .direction = kRight, .dmg = Damage(1), .reflections = 3});
    TimeToEnd(shuriken);
    EXPECT_EQ(Lost(dummy), use * 304);
  }
}

TEST_F(Projectiles, AShurikenStaysInTheMap) {
  auto& shuriken = Bare<Projectile_shuriken>("Projectile_shuriken: {}");
  // Starts at x = 17 heading right, so an end to the left of 17 means that it was turned back at
  // the edge.
  shuriken.Init({.start = {17, 0}, .direction = kRight, .dmg = Damage(1), .seconds = 1});
  TimeToEnd(shuriken);
  EXPECT_LT(shuriken.Position().x, 17);
}

// The ball touches the first dummy. The frail one stands 2 units from it, outside the radius of 1
// but inside the burst of 3, and the far one is more than 5 units away.
TEST_F(Projectiles, AFireballBurstsOverThriceItsRadiusAndItsEndMayLaunchItAgain) {
  Rouge_Enemy& touched = Dummy({4, 4});
  Rouge_Enemy& frail = Dummy({4, 6}, 1);
  Rouge_Enemy& far = Dummy({8, 8});
  auto& ball = Bare<Proj_FireBall>("Proj_FireBall: {}");
  ball.Init({.start = {0, 4}, .direction = kRight, .dmg = Damage(9), .radius = 1, .ApplyBuff = true});
  int ends = 0;
  // Launches the ball again from inside its own end, along y = -9 where no dummy stands, and adds
  // a new handler to count that second end.
  const auto again = [&](Vec2) {
    ball.Init({.start = {0, -9}, .direction = kRight, .dmg = Damage(9), .seconds = 0.5f});
    ball.OnExplosionAction.Add({&ball, [&](Vec2) { ++ends; }});
  };
  ball.OnExplosionAction.Add({&ball, again});
  // TimeToEnd would not do here, because the ball is in flight again as soon as it has burst.
  ASSERT_TRUE(WaitUntil([&] { return Lost(touched) > 0; }));
  // Exactly 9: the touched dummy must not pay for both the touch and the burst.
  EXPECT_EQ(Lost(touched), 9);
  EXPECT_TRUE(touched.IsBurning());
  EXPECT_LE(frail.Hp(), 0);
  // An enemy killed by the burst is not set on fire.
  EXPECT_FALSE(frail.IsBurning());
  EXPECT_EQ(Lost(far), 0);
  EXPECT_NEAR(TimeToEnd(ball), 0.5f, 0.03f);
  // The handler added during the first end must survive that end and run just once, at the second.
  EXPECT_EQ(ends, 1);
}

TEST_F(Projectiles, AWaterBallFreezesWhatItHits) {
  Rouge_Enemy& dummy = Dummy({3, 4});
  auto& ball = Bare<Proj_waterBall>("Proj_waterBall: {}");
  ball.Init({.start = {0, 4}, .direction = kRight, .dmg = Damage(6), .ApplyBuff = true});
  TimeToEnd(ball);
  // Freezing costs no health of its own, so the loss is the plain 6.
  EXPECT_EQ(Lost(dummy), 6);
  EXPECT_TRUE(dummy.IsFrozen());
}

// The second use has to last its full 0.52 s too, so its time must start afresh with Init.
TEST_F(Projectiles, AThunderOrbShocksAndEndsOnEveryUse) {
  Rouge_Enemy& dummy = Dummy({3, 4});
  auto& orb = Bare<Proj_ThunderBall>("Proj_ThunderBall: {radius: 1}");
  for (int use = 0; use < 2; ++use) {
    orb.Init({.start = {2, 4}, .direction = kRight, .dmg = Damage(1), .seconds = 0.52f, .ApplyBuff = true});
    EXPECT_NEAR(TimeToEnd(orb), 0.52f, 0.03f);
  }
  EXPECT_GE(Lost(dummy), 20);
  EXPECT_TRUE(dummy.IsElectric());
}

// The same rocket flies twice: along the free lane it comes to rest near x = 10, and along the
// dummy's lane it bursts at about 3.2, short of the dummy's centre at 4.
TEST_F(Projectiles, ARocketSlowsToAStopOrBurstsAtTheFirstEnemy) {
  Rouge_Enemy& dummy = Dummy({4, 8});
  auto& rocket = Bare<Projectile_fireWork>("Projectile_fireWork: {}");
  for (const auto& [lane, reach] : {std::pair{4.f, 10.f}, std::pair{8.f, 3.2f}}) {
    // Cleared for each flight, so that a missing report cannot pass with the point of the last
    // one.
    Vec2 burst = kZero;
    rocket.InitProj({.startPos = {0, lane}, .direction = kRight, .dmginfo = Damage(5), .speed = 10});
    rocket.OnHitAction.Add({&rocket, [&](const DmgInfoPtr& record) { burst = record->dmg_hitpoint; }});
    TimeToEnd(rocket);
    EXPECT_NEAR(burst.x, reach, 0.3f);
  }
  // The hit record reports where the rocket burst, but the dummy loses no health by it.
  EXPECT_EQ(Lost(dummy), 0);
}

TEST_F(Projectiles, AHopperEndsWhenItsHopsGetTooShort) {
  auto& hopper = Bare<Projectile>("Projectile_Sacaban: {}");
  // No lifetime is passed, so the end after 2.76 s has to come from the hopping itself.
  hopper.SetCourse({0, 4}, kRight, Damage(1))->InitProj(0);
  EXPECT_NEAR(TimeToEnd(hopper), 2.76f, 0.06f);
  EXPECT_NEAR(hopper.Position().x, 11, 2.8f);
}

// The orbit starts one degree short of a full turn, next to where a phase that wraps badly would
// make the node jump.
TEST_F(Projectiles, AnOrbiterKeepsItsCourseHoweverLargeItsPhaseGrows) {
  auto* orbit =
      Build("EllipticalSurroundMovement: {a: 3, b: 1.5, startOffAngle: 359}")->Get<EllipticalSurroundMovement>();
  orbit->player = Player().node;
  Frames(2);
  for (int frame = 0; frame < 100; ++frame) {
    const Vec2 before = orbit->node->Position();
    Frames(1);
    ASSERT_LT(Distance(orbit->node->Position(), before), 0.1f);
    // Dividing by the half axes turns the ellipse into a unit circle: (3, 0) becomes (1, 0) and
    // (0, 1.5) becomes (0, 1).
    ASSERT_NEAR(Length(before / Vec2(3, 1.5f)), 1, 0.001f);
  }
}

}  // namespace
