#pragma once

#include "combat/projectiles/projectile.h"

/// The launch of a ball that bursts on contact.
struct BallFlight {
  Vec2 start = kZero;
  Vec2 direction = kZero;
  DmgInfoPtr dmg{};
  float speed = 10;
  float seconds = 3;
  /// Of the ball, from which its burst takes its size.
  float radius = 0.5f;
  /// A fireball burns, and a water ball freezes.
  bool ApplyBuff = false;
  /// Only for a fireball: its burst's effect, and what is added to the burst's reach.
  PoolKey hitEffect{};
  int extraRange = 0;
};

/// Flies straight until an enemy touches it or its time is up.
class BurstingBall : public Projectile {
 public:
  void OnUpdate(float deltaTime) override;

  // Both last for one flight.
  /// Gets the place where it ended, with or without a burst.
  Signal<Vec2> OnExplosionAction;
  /// For each enemy that the burst hit.
  Signal<IHitReciver*> OnHitAction;

 protected:
  void Roll(const BallFlight& flight, float scale, float imageAngle);
  virtual void Burst(const Entity& touched) = 0;

  BallFlight flight_;

 private:
  float checkTimer = 0;
};

/// Bursts over three times its radius. It is drawn pointing left, at the scale of its radius.
class Proj_FireBall final : public BurstingBall {
 public:
  void Init(const BallFlight& flight);
  void Die() override;

 private:
  void Burst(const Entity& touched) override;

  bool hit = false;
};

/// Bursts into a square beyond the enemy that it touched. Its `Die` sequence takes it back to the pool.
class Proj_waterBall final : public BurstingBall {
 public:
  void Init(const BallFlight& flight);
  void Die() override;

 private:
  void Burst(const Entity& touched) override;
};

struct OrbFlight {
  Vec2 start = kZero;
  Vec2 direction = kZero;
  DmgInfoPtr dmg{};
  float speed = 1;
  float seconds = 3;
  /// Only its look: the template gives the radius that it hits.
  float scale = 1;
  /// Degrees a second round its centre.
  float rotateSpd = 360;
  /// It shocks the survivors.
  bool ApplyBuff = false;
};

/// Circles ever wider round a centre that flies straight, and keeps hitting all that it touches.
class Proj_ThunderBall final : public Projectile {
 public:
  void Describe(Fields& fields) override;
  void OnUpdate(float deltaTime) override;

  void Init(const OrbFlight& flight);

  float radius = 0;

 private:
  void Shock(Vec2 center);

  OrbFlight flight_;
  float timer = 0;
  float intervalTimer = 0;
};
