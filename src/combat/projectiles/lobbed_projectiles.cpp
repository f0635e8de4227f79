/*
 * Moves a node along a quadratic curve by a timer of its own and acts once the progress reaches 1.
 * The curve and the damage are set first, and `Shoot` with a time comes last, since it starts the
 * updates. `Advance` is the step that both kinds share; it leaves the last heading in `direction`,
 * which the strike reads. The second kind keeps the same timer running after it lands, as its
 * fuse.
 */
#include "combat/projectiles/lobbed_projectiles.h"

#include "combat/model/saved_hit.h"
#include "core/geometry/static_func.h"
#include "game/hub/game_manager.h"
#include "items/item/targets.h"

namespace {

const Name kUpdateTag = "BezierProj";

constexpr int kMostTargets = 50;
/// At the launch it faces the point this far along its curve.
constexpr float kLookAhead = 0.02f;
constexpr int kPlayerWarningStyle = 2;

}  // namespace

void BezierAnimProj::Shoot(const Lob& lob) {
  // The curve rises only half as high as its control point: a height of 4 on level ground peaks at
  // 2.
  InitBezier(lob.start, (lob.start + lob.end) / 2.f + kUp * lob.height, lob.end, lob.imageAngle);
  InitDamage(lob.dmg, lob.baseScale, lob.radius, lob.aoe);
  CheckHit = lob.dmg != nullptr;
  Shoot(lob.seconds, lob.faceForward);
}

void BezierAnimProj::InitBezier(Vec2 start, Vec2 center, Vec2 end, float imageAngle) {
  startPos = start;
  centerPos = center;
  endPos = end;
  imgOffAngle = imageAngle;
  node->SetPosition(start);
}

void BezierAnimProj::InitDamage(DmgInfoPtr record, float baseScale, float hitRadius, bool aoe) {
  dmg_info = std::move(record);
  radius = hitRadius;
  Aoe = aoe;
  node->SetScale(radius * baseScale);
}

void BezierAnimProj::Shoot(float seconds, bool changeforward) {
  RotateSpeed = 0;
  Changeforward = changeforward;
  if (Changeforward) {
    // `Position()` must already be the start of the curve, so `InitBezier` has to come before
    // this.
    direction = Normalized(StaticFunc::Bezier2(startPos, centerPos, endPos, kLookAhead) - Position());
    Face(direction, imgOffAngle);
  }
  timer = 0;
  duration = seconds;
  landed_ = false;
  TakeOff(kUpdateTag);
}

void BezierAnimProj::OnUpdate(float deltaTime) {
  // A step without time would not move it, and so would give no heading.
  if (deltaTime <= 0 || !GameMgr::Instance().IsInGame) return;
  if (!Changeforward && RotateSpeed > 0) RotateSelf(RotateSpeed * deltaTime);
  if (!Advance(deltaTime, Changeforward)) return;
  if (CheckHit && dmg_info) CheckEnemies();
  Die();
}

bool BezierAnimProj::Advance(float deltaTime, bool faceForward) {
  timer += deltaTime;
  const float progress = Progress(timer, duration);
  const Vec2 next = StaticFunc::Bezier2(startPos, centerPos, endPos, progress);
  direction = Normalized(next - Position());
  if (faceForward) Face(direction, imgOffAngle);
  // The last step carries on along the curve past the end, which the strike still takes as its centre.
  node->SetPosition(next);
  return landed_ = progress >= 1;
}

void BezierAnimProj::CheckEnemies() {
  const SavedHit saved(dmg_info);
  saved.record->dmg_hitpoint = endPos;
  // The ray runs back from the end against the last heading, so it covers the final stretch of the
  // flight.
  for (Entity* enemy :
       Aoe ? EnemiesInCircle(endPos, radius, kMostTargets) : EnemiesOnRay(endPos, -direction, radius, kMostTargets)) {
    // The listeners run before `Restore`, while the record is still as this hit left it.
    if (Hit(enemy, saved.record)) HitAction(saved.record);
    saved.Restore();
  }
}

void BezierAnimProj::Die() {
  if (!Halt()) return;
  HitAction.Clear();
  // Taken out before it runs, so nothing stays behind for the object's next flight.
  std::exchange(DieAction, {})();
  ReturnToPool(this);
}

REGISTER_CLASS(BezierAnimProj);

void Projectile_fireCrack::OnUpdate(float deltaTime) {
  if (deltaTime <= 0) return;
  // The timer is not reset on landing: with a duration of 1 and a `bombTime` of 3, the bomb goes
  // off once it reaches 4.
  if (!landed_) {
    if (Advance(deltaTime, Changeforward))
      StaticFunc::SpawnCircleIndicator(endPos, bombTime, bombRange, kPlayerWarningStyle);
  } else if ((timer += deltaTime) >= duration + bombTime) {
    std::exchange(BombAction, {})();
    Die();
  }
}

void Projectile_fireCrack::Die() {
  // The fuse empties `BombAction` before it calls this, so only a flight cut short loses its bomb
  // here, without running it.
  if (!IsDie) BombAction.Clear();
  BezierAnimProj::Die();
}

REGISTER_CLASS(Projectile_fireCrack);
