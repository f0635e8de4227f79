#pragma once

#include "combat/projectiles/projectile.h"

/// Spins along a line, and from each enemy that it hits hops to the nearest, as often as it may pierce.
class Projectile_knife final : public Projectile {
 public:
  void OnUpdate(float deltaTime) override;

 private:
  using Projectile::OnHitTarget;

  void OnLaunched() override;
  void OnHitTarget(const RayHit& hit) override;
  void Hop(float deltaTime);

  bool IsAnim = false;
  float bezierTimer = 0;
};

struct ShurikenFlight {
  Vec2 start = kZero;
  Vec2 direction = kZero;
  DmgInfoPtr dmg{};
  float speed = 10;
  float seconds = 3;
  /// What it hits. It is drawn at six times this.
  float radius = 0.5f;
  /// How often it takes aim again after a hit.
  int reflections = 0;
};

/// Bounces off barriers and the map's edge, and after each hit flies at the nearest enemy.
class Projectile_shuriken final : public Projectile {
 public:
  void OnUpdate(float deltaTime) override;

  void Init(const ShurikenFlight& flight);
  void RelfectProj();

  /// While false it neither moves nor takes aim.
  bool Rotate = true;

 private:
  using Projectile::OnHitTarget;

  void OnHitTarget(const Collider* collider) override;
  void Rebound();

  float exsitTime = 0;
  float checkTimer = 0;
  int reflectTimes = 0;
  int reflectCounter = 0;
  bool checkEnemy = false;
};
