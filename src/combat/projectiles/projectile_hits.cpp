/*
 * Finds the enemies that a projectile touches, deals them its damage and shows the hit. A due
 * check picks one of four queries by `lineHit` and `ProjAoe`, and passes what it finds to
 * `OnHitTarget`, which strikes first, then reports, then shows the effect. One `dmg_info` serves
 * every hit, so a handler sees the point of the latest strike alone. A shot without `ProjAoe` then
 * goes through `Pirecing`, which ends it or starts the pause that `CheckHitOrPause` counts down.
 */
#include "combat/feedback/particles.h"
#include "combat/projectiles/projectile.h"
#include "core/geometry/layer_queries.h"
#include "core/loop/period.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/render/particle_system.h"
#include "items/item/targets.h"

namespace {

constexpr int kMostTargets = 100;
constexpr float kHitEffectSeconds = 1;
constexpr int kEffectPollMs = 200;

/// Takes the effect, if there is a key for one, and shows it there.
template <class T>
T* ShowAt(const PoolKey& key, Vec2 position) {
  T* effect = key.name.Empty() ? nullptr : TakePooled<T>(key);
  if (!effect) return nullptr;
  effect->node->SetPosition(position);
  effect->node->SetActive(true);
  return effect;
}

// Looks again every `kEffectPollMs` until the particles have finished. A looping effect would
// never finish by itself, so the first poll stops it, and a later one returns it to the pool.
void ReturnWhenPlayed(ParticleSystem* particles) {
  if (!particles->IsPlaying()) return ReturnToPool(particles);
  After(kEffectPollMs, {particles, [particles] {
                          if (particles->loop) particles->Stop();
                          ReturnWhenPlayed(particles);
                        }});
}

}  // namespace

// The step on which the pause ends only clears the flag; checks resume with the next step.
// `proj_cooldown_timer` stands still during the pause.
void Projectile::CheckHitOrPause(float deltaTime, float pauseSeconds) {
  if (isPirecing) {
    isPirecing = !PeriodPassed(pirecingTimer, deltaTime, pauseSeconds);
  } else {
    ProjCheckHit(deltaTime);
  }
}

// The interval is a delay before the first check, not a rhythm, because it is zeroed once it has
// passed. With an interval of 0.5 and steps of 0.25, the first step gives false, and the second
// and those after it give true. The timer also runs while `BezierAndCheckWhenDestory` holds the
// checks back.
bool Projectile::CheckIsDue(float deltaTime) {
  proj_cooldown_timer += deltaTime;
  if (BezierAndCheckWhenDestory || proj_cooldown_timer < proj_cooldown_interval) return false;
  proj_cooldown_interval = 0;
  return true;
}

void Projectile::ProjCheckHit(float deltaTime) {
  if (CheckIsDue(deltaTime)) CheckHits();
}

void Projectile::CheckHits() {
  if (lineHit) {
    ProjAoe ? CheckEnemiesByRay() : CheckEnemyByRay();
  } else {
    ProjAoe ? CheckEnemiesByCollider() : CheckEnemyByCollider();
  }
}

void Projectile::CheckEnemyByRay() {
  if (const RayHit hit = StaticFunc::GetEnemyAroundPoint(Position(), Proj_Direction, lineLenth)) OnHitTarget(hit);
}

void Projectile::CheckEnemyByCollider() {
  if (const Collider* enemy = StaticFunc::GetEnemyAroundPoint(Position(), projSize)) OnHitTarget(enemy);
}

void Projectile::CheckEnemiesByRay() {
  // A vertical strike starts at the far end of `VerticalDir` and looks back towards the
  // projectile. At (2, 0) with a `VerticalDir` of (0, 5), the ray starts at (2, 5) and heads along
  // (0, -5).
  const Vec2 origin = VerticalDmg ? Position() + VerticalDir : Position();
  const Vec2 direction = VerticalDmg ? -VerticalDir : Proj_Direction;
  // Most steps find nothing, and preparing the buffer costs more than looking.
  if (!StaticFunc::GetEnemyAroundPoint(origin, direction, lineLenth)) return;
  std::array<RayHit, kMostTargets> buffer;
  for (const RayHit& hit : StaticFunc::GetEnemiesAroundPoint(origin, direction, lineLenth, buffer)) OnHitTarget(hit);
}

void Projectile::CheckEnemiesByCollider() {
  std::array<Collider*, kMostTargets> buffer;
  for (const Collider* enemy : StaticFunc::GetEnemiesAroundPoint(Position(), projSize, buffer)) OnHitTarget(enemy);
}

// The point has to be written before `Hit`, which is handed the same `dmg_info`. A collider
// without a receiver takes no damage and gives false.
bool Projectile::Strike(const Collider* collider, Vec2 point) {
  dmg_info->dmg_hitpoint = point;
  const IHitReciver* receiver = EnemyCtrl::GetHitReciver(collider);
  return receiver && Hit(receiver->RecieverSource(), dmg_info);
}

void Projectile::OnHitTarget(const Collider* collider) {
  Strike(collider, Position());
  ReportHit();
  ShowCircleHit();
  if (!ProjAoe) Pirecing();
}

void Projectile::OnHitTarget(const RayHit& hit) {
  Strike(hit.collider, hit.point);
  ReportHit();
  if (!CustomInit) ShowRayHit(hit.point);
  if (!ProjAoe) Pirecing();
}

// Reads `killTarget`, so it has to come after `Strike`. A killing hit calls `OnKillAction` instead
// of `OnHitAction`, not both.
void Projectile::ReportHit() { (dmg_info->killTarget ? OnKillAction : OnHitAction)(dmg_info); }

// With a `proj_pirecing` of 2, the first two hits raise the counter and start a pause, and the
// third finds 2 >= 2 and ends the shot. With 0, the first hit ends it.
void Projectile::Pirecing() {
  if (proj_pirecing_counter >= proj_pirecing) return Die();
  ++proj_pirecing_counter;
  isPirecing = true;
}

// With `CustomInit` the projectile shows its own `hitPartical` and `hitSprite`; otherwise both
// effects come from the pool by the config's keys.
void Projectile::ShowCircleHit() {
  CustomPartical* particles = hitPartical;
  if (!CustomInit) {
    ShowAt<Spirate_player>(projScobj->Proj_HitImg, Position());
    particles = ShowAt<CustomPartical>(projScobj->Proj_HitParticalPath, Position());
  } else if (hitSprite) {
    hitSprite->node->SetRotation(node->Rotation());
    hitSprite->Active(Position(), hitSpriteScale);
  }
  if (particles) particles->Init(kHitEffectSeconds, true);
}

void Projectile::ShowRayHit(Vec2 point) {
  // The sprite effect has precedence: particles are taken only if there is no sprite effect to
  // show.
  if (auto* animation = ShowAt<Spirate_player>(projScobj->Proj_HitImg, point)) {
    animation->node->SetRotation(node->Rotation());
  } else if (auto* particles = ShowAt<ParticleSystem>(projScobj->Proj_HitParticalPath, point)) {
    particles->node->SetRotation(node->Rotation());
    particles->Play();
    ReturnWhenPlayed(particles);
  }
}
