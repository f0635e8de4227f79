#pragma once

#include "enemies/projectiles/enemy_projectile.h"

/// Follows the Bézier curve that `EProj_MoveType` names. All of the curve but its start may turn about `centerPos`.
class BezierEproj final : public Eproj {
 public:
  /// Set the public fields first.
  void Init(int dmg, Vec2 start, Vec2 end, float duration, bool blockedByBarrier);
  void OnUpdate(float deltaTime) override;

  Vec2 centerPos = kZero, ctrlPos1 = kZero, ctrlPos2 = kZero, ctrlPos3 = kZero;
  /// Degrees a second, counter-clockwise.
  int RotateSpeed = 0;

 private:
  Vec2 PointAt(float t) const;

  Vec2 startPos = kZero, endPos = kZero;
};

/// Flies an arc to a landing point. It does no harm itself: the thrower adds an action for the landing.
class ThrowingEproj final : public Eproj {
 public:
  /// With `showArea`, a warning of radius `areaRange` marks the landing point.
  void Shoot(Vec2 start, Vec2 end, float exsitTime, float height, bool showArea, float areaRange);
  void OnUpdate(float deltaTime) override;
  Vec2 EndPos() const { return endPos; }

 private:
  Vec2 startPos = kZero, ctrlPos1 = kZero, endPos = kZero;
};
