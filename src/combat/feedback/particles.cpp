/*
 * Runs pooled effects. An effect is taken by its path, or by a type that was given one, then
 * placed and started with `Init`; it counts down in the update loop and hands itself back to the
 * pool. Being disabled takes it out of the loop, so that the next `Init` starts it afresh.
 */
#include "combat/feedback/particles.h"

#include "combat/feedback/sound.h"
#include "core/pool/object_pool.h"
#include "core/sprite_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ordered_map.h"
#include "engine/render/particle_system.h"

namespace {

const Name kUpdateTag = "CustomPartical";

struct CustomParticalDictionary : OrderedMap<ParticalCreater::ParticalType, PoolKey> {};

}  // namespace

void CustomPartical::OnCreate() {
  particles_ = node->Get<ParticleSystem>();
  audioSource = node->Get<AudioSource>();
}

void CustomPartical::Init(float duration, bool playAudio) {
  timer = duration;
  // A running effect gets only the new time, which replaces what was left. Going on would enter it
  // in the update loop twice.
  if (playing_) return;
  node->SetActive(true);
  playing_ = true;
  if (particles_) particles_->Play();
  if (playAudio) PlayAsSfx(audioSource, 0.5f);
  StartUpdating(kUpdateTag, this);
}

void CustomPartical::OnUpdate(float deltaTime) {
  if ((timer -= deltaTime) <= 0) ReturnToPool(this);
}

void CustomPartical::OnDisable() {
  // Only an effect that `Init` started is in the loop, so one disabled before that has nothing to
  // stop.
  if (std::exchange(playing_, false)) StopUpdating(kUpdateTag, this);
}

REGISTER_CLASS(CustomPartical);

void ParticalCreater::AddParticalDic(ParticalType type, const PoolKey& path) {
  Service<CustomParticalDictionary>().Add(type, path);
}

CustomPartical* ParticalCreater::CreatePartical(ParticalType type) {
  const PoolKey* path = Service<CustomParticalDictionary>().Find(type);
  return path ? CreatePartical(*path) : nullptr;
}

CustomPartical* ParticalCreater::CreatePartical(const PoolKey& path) { return TakePooled<CustomPartical>(path); }

void ParticalCreater::Play(const PoolKey& path, Vec2 position, float scale, float seconds, bool playAudio) {
  CustomPartical* effect = CreatePartical(path);
  if (!effect) return;
  // Placed before `Init`, which starts the particles where the node then is.
  effect->node->SetPosition(position);
  effect->node->SetScale(scale);
  effect->Init(seconds, playAudio);
}

Spirate_player* ParticalCreater::CreateSprite(const PoolKey& path) { return TakePooled<Spirate_player>(path); }

Spirate_player* ParticalCreater::CreateSprite(const PoolKey& path, Vec2 position, float scale) {
  Spirate_player* animation = CreateSprite(path);
  if (animation) animation->Play(position, scale);
  return animation;
}
