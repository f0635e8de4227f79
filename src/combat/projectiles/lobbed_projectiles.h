#pragma once

#include "combat/projectiles/projectile.h"

/// A throw along an arc.
struct Lob {
  Vec2 start = kZero;
  Vec2 end = kZero;
  /// Of the curve's control point, above the middle of the way.
  float height = 0;
  float seconds = 1;
  /// What it deals on landing. With none it only carries its actions.
  DmgInfoPtr dmg{};
  /// It is drawn at `baseScale` times `radius`.
  float baseScale = 1;
  float radius = 1;
  /// It hits the circle of `radius`, rather than that much of the end of its path.
  bool aoe = false;
  bool faceForward = true;
  /// The way that it is drawn: 0 points right and 90 up.
  float imageAngle = 90;
};

/// Flies along a curve, and strikes only where it lands.
///
///     TakePooled<BezierAnimProj>(kStone)->Shoot({.start = from, .end = to, .height = 4, .dmg = record, .aoe = true});
class BezierAnimProj : public Projectile {
 public:
  void OnUpdate(float deltaTime) override;
  void Die() override;

  /// All three steps below in one.
  void Shoot(const Lob& lob);

  void InitBezier(Vec2 start, Vec2 center, Vec2 end, float imageAngle);
  /// Scales it to `baseScale` times `hitRadius`.
  void InitDamage(DmgInfoPtr record, float baseScale, float hitRadius, bool aoe);
  void Shoot(float seconds, bool changeforward);

  // Both last for one flight.
  Signal<> DieAction;
  /// After each hit that landed without killing.
  Signal<const DmgInfoPtr&> HitAction;

  Vec2 startPos = kZero, centerPos = kZero, endPos = kZero;
  Vec2 direction = kZero;
  /// Degrees a second, for one that does not face its way. Set it after `Shoot`.
  int RotateSpeed = 0;
  /// Whether it strikes at all.
  bool CheckHit = true;

 protected:
  /// Moves it on, no farther than the end. True once it is there.
  bool Advance(float deltaTime, bool faceForward);

  float timer = 0;
  float duration = 0.1f;
  bool landed_ = false;
  /// Turns to face its way as it flies.
  bool Changeforward = true;

 private:
  void CheckEnemies();

  float imgOffAngle = 90;
  float radius = 0;
  bool Aoe = false;
};

/// Lands, lies under a warning for `bombTime` seconds, and then runs `BombAction`, which deals the damage.
class Projectile_fireCrack final : public BezierAnimProj {
 public:
  void OnUpdate(float deltaTime) override;
  void Die() override;

  float bombTime = 3;
  /// The warning's scale.
  float bombRange = 2;
  Signal<> BombAction;
};
