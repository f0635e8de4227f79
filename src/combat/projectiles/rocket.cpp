/*
 * Moves the rocket in fixed steps, slowing it as its time runs out, and bursts it once at an enemy
 * or at the end of that time. The burst sets the hit point before calling `OnHitAction`, and
 * starts its sound before `Die`.
 */
#include "combat/projectiles/rocket.h"

#include "combat/feedback/sound.h"
#include "core/geometry/layer_queries.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"

namespace {

constexpr float kVolume = 0.4f;
constexpr float kHalfLength = 0.5f;

}  // namespace

void Projectile_fireWork::Describe(Fields& fields) {
  Projectile::Describe(fields);
  FIELDS(audioSource2);
}

void Projectile_fireWork::OnLaunched() {
  PlayAudio(kVolume);
  speed = Proj_Move_Spd;
}

void Projectile_fireWork::OnFixedUpdate(float deltaTime) {
  // Worked out from the launch speed in `speed`, since scaling the last step's result would
  // compound the slowdown. From 10, it is 7.5 after a quarter of the time and 5 after half.
  Proj_Move_Spd = speed * (1 - Clamp01(Progress(proj_exist_timer, Proj_exsit_time)));
  node->Move(Proj_Direction * (Proj_Move_Spd * deltaTime));
  const Vec2 half = Proj_Direction * kHalfLength;
  if (!StaticFunc::GetEnemyInLine(Position() - half, Position() + half) && !Age(deltaTime)) return;
  dmg_info->dmg_hitpoint = Position();
  OnHitAction(dmg_info);
  PlayAudio2(kVolume);
  Die();
}

void Projectile_fireWork::PlayAudio2(float mult) {
  // Under the rocket it would fall silent at once, when that goes back to the pool.
  if (audioSource2 && audioSource2->node != node) audioSource2->node->SetParent(nullptr);
  PlayAsSfx(audioSource2, mult);
}

REGISTER_CLASS(Projectile_fireWork);
