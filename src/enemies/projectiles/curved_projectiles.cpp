/*
 * Moves shots along curves by the share of their flight time that has passed, not by a speed.
 * `Init` or `Shoot` stores the curve, places the shot and takes off; `OnUpdate` then advances the
 * timer, turns and moves the shot, and ends it when the time is up. These two replace the straight
 * flight of `Eproj` entirely, whereas the self-starting shot steers in the fixed step and still
 * uses the base class for the barrier test.
 */
#include "enemies/projectiles/curved_projectiles.h"

#include "core/geometry/static_func.h"
#include "engine/assets/fields.h"

using StaticFunc::Bezier2;
using StaticFunc::Bezier3;

REGISTER_CLASS(BezierEproj);
REGISTER_CLASS(ThrowingEproj);

void BezierEproj::Init(int dmg, Vec2 start, Vec2 end, float duration, bool blockedByBarrier) {
  Damage = dmg;
  BloackedByBarrier = blockedByBarrier;
  EProj_Duration = duration;
  startPos = start;
  endPos = end;
  node->SetPosition(start);
  Face(start - centerPos, kDrawnUp);
  TakeOff(false);
}

Vec2 BezierEproj::PointAt(float t) const {
  // The angle grows with the flight time: 90 degrees a second make a half turn after two seconds.
  const Vec2 turn = DirectionOf(timer * RotateSpeed);
  const auto turned = [&](Vec2 point) { return centerPos + Turned(point - centerPos, turn); };
  const Vec2 a = turned(ctrlPos1), b = turned(ctrlPos2), c = turned(ctrlPos3), end = turned(endPos);
  switch (EProj_MoveType) {
    case MoveType::Bezier2: return Bezier2(startPos, a, end, t);
    case MoveType::Bezier3: return Bezier3(startPos, a, b, end, t);
    // The number in each name is the degree, so this one needs five points. It blends the cubics
    // through the first four and the last four.
    case MoveType::Bezier4: return LerpUnclamped(Bezier3(startPos, a, b, c, t), Bezier3(a, b, c, end, t), t);
    default: return Position();
  }
}

void BezierEproj::OnUpdate(float deltaTime) {
  timer += deltaTime;
  const Vec2 next = PointAt(Share(timer, EProj_Duration));
  // The heading is the step about to be made, so it must be taken before the move; afterwards the
  // difference would be zero.
  Face(next - Position(), kDrawnUp);
  node->SetPosition(next);
  if (timer >= EProj_Duration) Die();
}

void ThrowingEproj::Shoot(Vec2 start, Vec2 end, float exsitTime, float height, bool showArea, float areaRange) {
  EProj_Duration = exsitTime;
  startPos = start;
  endPos = end;
  // The curve rises only half as high as its control point: from (0, 0) to (4, 0) with a height of
  // 2, it peaks at 1.
  ctrlPos1 = (start + end) / 2.f + kUp * height;
  node->SetPosition(start);
  Face(ctrlPos1 - start, EProj_ImgOffAngle);
  if (showArea) StaticFunc::SpawnCircleIndicator(end, exsitTime, 2 * areaRange);
  TakeOff(false);
}

void ThrowingEproj::OnUpdate(float deltaTime) {
  timer += deltaTime;
  const Vec2 next = Bezier2(startPos, ctrlPos1, endPos, Share(timer, EProj_Duration));
  Face(next - Position(), EProj_ImgOffAngle);
  node->SetPosition(next);
  // The last move comes first, so the landing actions run with the shot already there.
  if (timer >= EProj_Duration) Die();
}

namespace {

/// Starts by itself, and speeds up toward `followPoint` at every step.
class AutomaticEproj final : public Eproj {
  void Describe(Fields& fields) override {
    Eproj::Describe(fields);
    FIELDS(Duration, followPoint);
  }

  void OnEnable() override { TakeOff(); }

  void OnFixedUpdate(float deltaTime) override {
    // `curDir` is a velocity, not a unit direction: each step adds a push of length one toward the
    // target, so the shot overshoots and swings back.
    if (followPoint) curDir += Normalized(followPoint->Position() - Position());
    Face(curDir, kDrawnUp);
    node->Move(curDir * deltaTime);
    Eproj::OnFixedUpdate(deltaTime);
    // The base step may have ended the flight at a barrier already; a second `Die` then does
    // nothing.
    if ((Duration -= deltaTime) <= 0) Die();
  }

  float Duration = 5;
  Node* followPoint = nullptr;
  Vec2 curDir = kZero;
};
REGISTER_CLASS(AutomaticEproj);

}  // namespace
