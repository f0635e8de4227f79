/*
 * Chains curved hops, each laid out from where the last one ended. When a hop's progress reaches
 * 1, `Bounce` shrinks its distance, height and duration, then lays out the next or ends the
 * flight. The base class's `Age` is not used, so the flight lasts as long as its hops do.
 */
#include "combat/projectiles/projectile.h"
#include "core/audio/audio_manager.h"
#include "core/geometry/static_func.h"

namespace {

/// Goes in ever smaller hops, and hits all that it touches on the way.
class Projectile_Sacaban final : public Projectile {
 public:
  void OnUpdate(float deltaTime) override {
    bounceTimer += deltaTime;
    const float progress = Progress(bounceTimer, bounceDuration);
    node->SetPosition(StaticFunc::Bezier2(Proj_StartPoint, BezierPt1, Proj_EndPoint, progress));
    if (progress >= 1) Bounce();
    // `Bounce` may just have ended the flight, and a shot back in the pool must not hit.
    if (!IsDie && CheckIsDue(deltaTime)) CheckEnemiesByCollider();
  }

 private:
  static constexpr float kFirstCheckSeconds = 0.1f;
  static constexpr float kShrink = 2.f / 3;
  /// In units and in seconds alike.
  static constexpr float kShortestHop = 0.1f;

  using Projectile::OnHitTarget;

  void OnLaunched() override {
    Projectile::OnLaunched();
    proj_cooldown_interval = kFirstCheckSeconds;
    bounceDis = RandomFloat(3, 5);
    bounceHeight = RandomFloat(2, 3);
    // Each hop takes two thirds of the last one's time, so together they nearly fill the flight: 3
    // seconds give 1, 0.67, 0.44, 0.3, 0.2 and 0.13, and the next, 0.09, is too short.
    bounceDuration = Proj_exsit_time / 3;
    LayOutHop();
  }

  void LayOutHop() {
    const Vec2 side = StaticFunc::RotateAround(Proj_Direction, Proj_Direction.y < 0 ? -90 : 90);
    bounceTimer = 0;
    Proj_StartPoint = Position();
    Proj_EndPoint = Position() + Proj_Direction * bounceDis;
    BezierPt1 = Position() + Proj_Direction * (bounceDis / 2) + side * bounceHeight;
  }

  void Bounce() {
    // Progress can pass 1, and without this the next hop would start beyond the end point.
    node->SetPosition(Proj_EndPoint);
    bounceDis *= kShrink;
    bounceHeight *= kShrink;
    bounceDuration *= kShrink;
    if (bounceDis <= kShortestHop || bounceDuration <= kShortestHop) return Die();
    LayOutHop();
  }

  void OnHitTarget(const Collider* collider) override {
    Strike(collider, Position());
    PlaySfx(Sfx::ProjHit);
  }

  float bounceDis = 0;
  float bounceHeight = 0;
  float bounceDuration = 0;
  float bounceTimer = 0;
};
REGISTER_CLASS(Projectile_Sacaban);

}  // namespace
