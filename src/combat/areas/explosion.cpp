/*
 * Plays a pooled blast in two phases on one timer: a short fuse, then the damage, then a linger
 * until it returns to the pool. InitExplosion scales the damage record by the run's bonus and
 * starts the fuse; ApplyDmg hits everyone in range and tells the source. It may then start the
 * same object over as a weaker echo, which cannot echo again.
 */
#include "combat/areas/explosion.h"

#include "combat/model/saved_hit.h"
#include "core/events/events.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/render/particle_system.h"
#include "game/hub/game_manager.h"
#include "items/item/targets.h"

namespace {

const Name kUpdateTag = "Explosion_Apply";

constexpr float kFuseSeconds = 0.1f;
constexpr float kDrawnRadius = 2;
constexpr float kVolume = 0.3f;
constexpr float kEchoShare = 0.5f;
constexpr int kMostTargets = 100;

// Without an EnemyCtrl it yields 0, which leaves a blast at its plain strength and without echoes.
float RunModifier(ExtraStat stat) {
  const EnemyCtrl* run = EnemyCtrl::Instance();
  return run ? run->GetSpecialValue(stat) : 0;
}

void Scale(Effect_Explosion& blast, float factor) {
  DmgInfo& record = *blast.explosion_dmginfo;
  blast.explosion_range *= factor;
  record.dmg_dmg = Cut(record.dmg_dmg * factor);
  record.dmg_knockback *= factor;
}

}  // namespace

Explosion_Apply* Explode(const PoolKey& key, Vec2 center, float range, DmgInfoPtr record) {
  auto* blast = TakePooled<Explosion_Apply>(key);
  if (blast) blast->InitExplosion({center, range, std::move(record)});
  return blast;
}

void IExplosion::Explosion(const Effect_Explosion& effect) {
  Explode(effect.explosion_effect_path, effect.explosion_center, effect.explosion_range, effect.explosion_dmginfo);
}

void Explosion_Apply::OnCreate() {
  // Kept from the template once, since InitExplosion overwrites the node's scale; reading it there
  // would compound from use to use.
  baseScale = node->Scale().x;
  particles_ = node->Get<ParticleSystem>();
  CheckHasAudio();
}

void Explosion_Apply::InitExplosion(Effect_Explosion effect, bool doubled) {
  explosion = std::move(effect);
  doubled_ = doubled;
  Scale(explosion, (RunModifier(ExtraStat::ExplosionBouns) + 1) * (doubled ? kEchoShare : 1));
  explosion.explosion_dmginfo->dmg_hitpoint = explosion.explosion_center;
  IsExposion = false;
  timer_ = 0;

  // The template is drawn for a radius of 2, so a range of 3 shows it at 1.5 times its base scale.
  node->SetScale(baseScale * explosion.explosion_range / kDrawnRadius);
  node->SetPosition(explosion.explosion_center);
  node->SetActive(true);
  PlayAudio(kVolume);
  if (particles_) particles_->Play();
  // An echo comes through here while still live and must not be registered for updates twice.
  if (!std::exchange(live_, true)) StartUpdating(kUpdateTag, this);
}

void Explosion_Apply::OnUpdate(float deltaTime) {
  if ((timer_ += deltaTime) < (IsExposion ? destoryTime : kFuseSeconds)) return;
  timer_ = 0;
  IsExposion ? Die() : ApplyDmg();
}

void Explosion_Apply::ApplyDmg() {
  IsExposion = true;
  const SavedHit saved(explosion.explosion_dmginfo);
  DmgInfo& record = *saved.record;
  record.dmg_tag = DamageType::Explosion;
  record.dmg_IsAoe = record.Ignore_Inumme = true;
  record.dmg_baseDmg = record.dmg_dmg;

  const Targets caught = EnemiesInCircle(Position(), explosion.explosion_range, kMostTargets);
  // Stored before the event below, which passes this blast to its listeners.
  count = caught.size();
  for (Entity* enemy : caught) {
    Hit(enemy, saved.record);
    saved.Restore();
  }
  if (Entity* source = record.hitbrodercaster ? record.hitbrodercaster->HitSource() : nullptr) {
    source->eventManager.TriggerEvent(EntityEvents::Exploded, this);
  }

  const int echoChance = Cut(100 * RunModifier(ExtraStat::DoubleExplosionRate));
  // The hits and the event can run other code that ends this blast, so live_ is checked again
  // before it is reused. A rate of 0.25 gives a chance of 25 percent.
  if (!live_ || doubled_ || echoChance < 1 || !GameMgr::CheckBool(echoChance)) return;
  Scale(explosion, kEchoShare);
  InitExplosion(explosion, true);
}

void Explosion_Apply::Die() {
  if (!std::exchange(live_, false)) return;
  StopUpdating(kUpdateTag, this);
  ReturnToPool(this);
}

REGISTER_CLASS(Explosion_Apply);
