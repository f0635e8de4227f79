#pragma once

#include "core/loop/updatable.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class AudioSource;
class ParticleSystem;
class Spirate_player;
struct PoolKey;

/// A pooled effect, with particles and a sound if its template has them, that goes back after a given time.
class CustomPartical final : public Component, public IUpdate {
 public:
  void OnCreate() override;
  void OnUpdate(float deltaTime) override;

  /// Place and scale it first. On one that is running it only resets the time.
  void Init(float duration, bool playAudio);

 private:
  ParticleSystem* particles_ = nullptr;
  AudioSource* audioSource = nullptr;
  float timer = 0;
  bool playing_ = false;
};

/// Pooled effects. Null, and an error, for a missing one.
namespace ParticalCreater {

CustomPartical* CreatePartical(const PoolKey& path);
Spirate_player* CreateSprite(const PoolKey& path);
/// Also plays it; its sequence should be one that returns it to the pool.
Spirate_player* CreateSprite(const PoolKey& path, Vec2 position, float scale);

}  // namespace ParticalCreater
