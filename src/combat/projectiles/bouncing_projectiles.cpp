/*
 * Moves two projectiles that go on after a hit. The knife flies straight and tests a ray until
 * OnHitTarget sends it into a hop; Hop then owns its movement and calls OnHitTarget again on
 * landing. The shuriken tests its surroundings at intervals and either takes aim anew through
 * RelfectProj or turns back through Rebound. Each has its own limit on hits, which ends the flight
 * through Die.
 */
#include "combat/projectiles/bouncing_projectiles.h"

#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "core/geometry/static_func.h"
#include "core/loop/period.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "items/item/targets.h"

namespace {

constexpr float kKnifeSpin = 1440;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopReach = 3;
constexpr float kLowestHop = 3, kHighestHop = 4;
/// How far below itself a landing knife finds an enemy.
constexpr float kLandingRay = 0.5f;

constexpr float kShurikenSpin = 720;
// As multiples of its radius.
constexpr float kShurikenScale = 6;
constexpr float kAimReach = 5;
constexpr float kShurikenCheckSeconds = 0.033f;
constexpr float kSecondsAfterReflection = 3;
constexpr float kReboundJitter = 30;

// Without a map nothing stops a shuriken; with one, a point that has no cell counts as the edge.
bool StopsShurikens(Vec2 point) {
  const GridCtrl* map = GridCtrl::Instance();
  if (!map) return false;
  const Grid* cell = map->GetGrid(point);
  return !cell || cell->layer.Has(Defult_Layer::Layer_Barrier);
}

}  // namespace

void Projectile_knife::OnLaunched() {
  Projectile::OnLaunched();
  // A pooled knife may carry the flag from an earlier hop and would otherwise start on an old
  // curve.
  IsAnim = false;
}

void Projectile_knife::OnUpdate(float deltaTime) {
  RotateSelf(kKnifeSpin * deltaTime);
  // A hop skips the ray and the ageing, so the knife cannot hit or expire in mid-air.
  if (IsAnim) return Hop(deltaTime);
  node->Move(Proj_Direction * (Proj_Move_Spd * deltaTime));
  CheckEnemyByRay();
  if (Age(deltaTime)) Die();
}

void Projectile_knife::Hop(float deltaTime) {
  bezierTimer += deltaTime / kHopSeconds;
  node->SetPosition(StaticFunc::Bezier2(Proj_StartPoint, BezierPt1, Proj_EndPoint, bezierTimer));
  if (bezierTimer < 1) return;
  // The target may have moved during the hop; if nothing is found below the landing point, the
  // knife ends there.
  const RayHit hit = StaticFunc::GetEnemyAroundPoint(Position(), kDown, kLandingRay);
  hit ? OnHitTarget(hit) : Die();
}

void Projectile_knife::OnHitTarget(const RayHit& hit) {
  Strike(hit.collider, hit.point);
  OnHitAction(dmg_info);
  // The count rises before the test: a piercing of 2 allows two hops and so three hits.
  const Entity* next = ++proj_pirecing_counter <= proj_pirecing ? NearestEnemy(Position(), kHopReach) : nullptr;
  if (!next) return Die();
  IsAnim = true;
  bezierTimer = 0;
  Proj_StartPoint = Position();
  Proj_EndPoint = next->Position();
  // A quadratic curve rises half as high as its control point: 3 above the midpoint gives a peak
  // of 1.5 between level ends.
  BezierPt1 = (Proj_StartPoint + Proj_EndPoint) / 2.f + kUp * RandomFloat(kLowestHop, kHighestHop);
}

REGISTER_CLASS(Projectile_knife);

void Projectile_shuriken::Init(const ShurikenFlight& flight) {
  dmg_info = flight.dmg;
  Proj_Direction = flight.direction;
  Proj_Move_Spd = flight.speed;
  projSize = flight.radius;
  exsitTime = flight.seconds;
  reflectTimes = flight.reflections;
  reflectCounter = 0;
  checkTimer = 0;
  Rotate = checkEnemy = true;
  node->SetPosition(flight.start);
  node->SetScale(kShurikenScale * projSize);
  TakeOff();
}

void Projectile_shuriken::OnUpdate(float deltaTime) {
  if (Rotate) {
    RotateSelf(kShurikenSpin * deltaTime);
    const Vec2 next = Position() + Proj_Direction * (Proj_Move_Spd * deltaTime);
    // The next place is tested before moving, so a blocked step changes the direction and leaves
    // the position alone. Such rebounds do not use up reflections.
    StopsShurikens(next) ? Rebound() : node->SetPosition(next);
  }
  if (PeriodPassed(checkTimer, deltaTime, kShurikenCheckSeconds)) {
    if (checkEnemy) {
      CheckEnemyByCollider();
    } else {
      // After a hit, one check is spent on arming again, so the next hit comes two periods later
      // at the earliest, about 0.066 seconds.
      checkTimer = 0;
      checkEnemy = true;
    }
  }
  if ((exsitTime -= Clock::Delta()) <= 0) Die();
}

void Projectile_shuriken::OnHitTarget(const Collider* collider) {
  (Strike(collider, Position()) ? OnHitAction : OnKillAction)(dmg_info);
  checkEnemy = false;
  // With 2 reflections the third hit ends the flight. While Rotate is false the counter does not
  // rise.
  if (reflectCounter >= reflectTimes) return Die();
  if (Rotate) RelfectProj();
}

void Projectile_shuriken::RelfectProj() {
  // Replaces the remaining life rather than adding to it, so a long flight can become shorter.
  exsitTime = kSecondsAfterReflection;
  ++reflectCounter;
  // A radius of 0.5 looks 2.5 units far; if nobody is there, it turns back like off a wall.
  const Entity* next = NearestEnemy(Position(), projSize * kAimReach);
  if (!next) return Rebound();
  Proj_Direction = AimAt(Position(), next);
}

void Projectile_shuriken::Rebound() {
  Proj_Direction = StaticFunc::RotateAround(-Proj_Direction, RandomFloat(-kReboundJitter, kReboundJitter));
}

REGISTER_CLASS(Projectile_shuriken);
