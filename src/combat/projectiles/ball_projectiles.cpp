/*
 * Flies three kinds of ball and deals their damage. The two bursting balls share Roll and
 * OnUpdate: a timed search for a touched enemy leads to Burst and then Die, while running out of
 * time leads to Die alone. Halt lets the body of Die run once per flight, and listeners are
 * dropped there so that a pooled ball starts without them. The thunder ball has no burst; it
 * derives its place from its timer and shocks at intervals.
 */
#include "combat/projectiles/ball_projectiles.h"

#include "combat/feedback/particles.h"
#include "combat/model/saved_hit.h"
#include "core/geometry/directions.h"
#include "core/loop/period.h"
#include "core/sprite_animator.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"
#include "items/item/targets.h"

namespace {

constexpr float kCheckSeconds = 0.05f;
constexpr int kMostTargets = 50;

// A fireball's burst, as multiples of its radius.
constexpr float kBurstReach = 3;
constexpr float kBurstScale = 1.5f;
constexpr float kBurstSeconds = 1;
constexpr int kBurnTicks = 3;

constexpr float kWaterBallScale = 4;
constexpr int kFreezeSteps = 100;

/// An orb's centre starts this far ahead of it, and its circle widens by as much each second.
constexpr float kOrbLead = 0.5f;
constexpr int kShockSteps = 300;

}  // namespace

void BurstingBall::Roll(const BallFlight& flight, float scale, float imageAngle) {
  flight_ = flight;
  dmg_info = flight.dmg;
  Proj_exsit_time = flight.seconds;
  proj_exist_timer = 0;
  node->SetPosition(flight.start);
  node->SetScale(scale);
  Face(flight.direction, imageAngle);
  TakeOff();
}

void BurstingBall::OnUpdate(float deltaTime) {
  // At a speed of 10 the ball covers 0.5 between two checks, which equals the default radius.
  if (PeriodPassed(checkTimer, deltaTime, kCheckSeconds)) {
    if (const Entity* touched = NearestEnemy(Position(), flight_.radius)) {
      Burst(*touched);
      return Die();
    }
  }
  node->Move(flight_.direction * (flight_.speed * deltaTime));
  if (Age(deltaTime)) Die();
}

void Proj_FireBall::Init(const BallFlight& flight) {
  hit = false;
  Roll(flight, flight.radius, 180);
}

void Proj_FireBall::Burst(const Entity& /*touched*/) {
  hit = true;
  const SavedHit saved(dmg_info);
  DmgInfo& record = *saved.record;
  record.dmg_hitpoint = Position();
  // A radius of 0.5 with an extra range of 1 reaches 0.5 * 3 + 1 = 2.5.
  for (Entity* enemy : EnemiesInCircle(Position(), flight_.radius * kBurstReach + flight_.extraRange, kMostTargets)) {
    Hit(enemy, saved.record);
    // killTarget describes the enemy just hit, so it must be read before Restore. The burn spreads
    // the base damage over its ticks: 30 gives 10 for each of 3.
    if (flight_.ApplyBuff && !record.killTarget) {
      enemy->AddBuff(record.hitbrodercaster, BuffId::Buff_Burning, kBurnTicks, record.dmg_baseDmg / kBurnTicks);
    }
    OnHitAction(enemy);
    // One record serves the whole burst; restoring it keeps the changes of one hit from reaching
    // the next enemy.
    saved.Restore();
  }
}

void Proj_FireBall::Die() {
  if (!Halt()) return;
  // A ball that merely ran out of time shows no effect, though its end is still announced.
  if (hit && !flight_.hitEffect.name.Empty()) {
    ParticalCreater::Play(flight_.hitEffect, Position(), flight_.radius * kBurstScale, kBurstSeconds, true);
  }
  OnHitAction.Clear();
  // The action may take this very object from the pool.
  Signal<Vec2> ended = std::exchange(OnExplosionAction, {});
  ReturnToPool(this);
  ended(Position());
}

REGISTER_CLASS(Proj_FireBall);

void Proj_waterBall::Init(const BallFlight& flight) {
  Roll(flight, flight.radius * kWaterBallScale, 0);
  PlayAudio();
}

void Proj_waterBall::Burst(const Entity& touched) {
  const SavedHit saved(dmg_info);
  saved.record->dmg_hitpoint = Position();
  // The square is pushed along the flight: radius 0.5, flying right into an enemy at (3, 0),
  // centres it on (3.5, 0).
  const Vec2 center = touched.Position() + flight_.direction * flight_.radius;
  const float degrees = StaticFunc::GetAngle(kUp, flight_.direction);
  for (Entity* enemy : EnemiesInBox(center, Vec2(flight_.radius), degrees, kMostTargets)) {
    // Unlike the fireball, it calls the listeners only for enemies for which Hit returns true.
    if (Hit(enemy, saved.record)) {
      OnHitAction(enemy);
      if (flight_.ApplyBuff) enemy->AddBuff(saved.record->hitbrodercaster, BuffId::Buff_Frozen, kFreezeSteps, 1);
    }
    saved.Restore();
  }
}

void Proj_waterBall::Die() {
  if (!Halt()) return;
  OnHitAction.Clear();
  std::exchange(OnExplosionAction, {})(Position());
  // Without an animator there is no closing sequence to wait for, so the ball goes back at once.
  if (!spirate_Player) return ReturnToPool(this);
  spirate_Player->ChangeTag(SpriteType::Die);
}

REGISTER_CLASS(Proj_waterBall);

void Proj_ThunderBall::Describe(Fields& fields) {
  Projectile::Describe(fields);
  FIELDS(radius);
  fields.Check(radius > 0, "radius", "must be above 0");
}

void Proj_ThunderBall::Init(const OrbFlight& flight) {
  flight_ = flight;
  dmg_info = flight.dmg;
  timer = 0;
  node->SetPosition(flight.start);
  node->SetScale(flight.scale);
  TakeOff();
  PlayAudio();
}

void Proj_ThunderBall::OnUpdate(float /*deltaTime*/) {
  timer += Clock::Delta();
  // Both positions are computed afresh from the timer, so no error builds up. At speed 1, after 1
  // second the centre is 1.5 ahead of the start and the orb circles 0.5 away from it.
  const Vec2 center = flight_.start + flight_.direction * (kOrbLead + flight_.speed * timer);
  node->SetPosition(center + StaticFunc::GetDir(timer * flight_.rotateSpd + 180) * (timer * kOrbLead));
  if (PeriodPassed(intervalTimer, Clock::Delta(), kCheckSeconds)) Shock(center);
  if (timer >= flight_.seconds) Die();
}

void Proj_ThunderBall::Shock(Vec2 center) {
  for (Entity* enemy : EnemiesInCircle(Position(), radius, kMostTargets)) {
    // The hit point is the centre of the circling, not the orb's own place.
    dmg_info->dmg_hitpoint = center;
    if (Hit(enemy, dmg_info) && flight_.ApplyBuff) enemy->AddBuff(this, BuffId::Buff_Electric, kShockSteps, 1);
  }
}

REGISTER_CLASS(Proj_ThunderBall);
