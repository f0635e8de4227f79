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
  void OnDisable() override;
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

// clang-format off
enum class ParticalType {
  Explosion1, Explosion2, Explosion3, Fire1, Fire2, Fire3, Ice1, Ice2, Ice3, Thunder1, Thunder2, Thunder3,
  Laser1, Laser2, Laser3, Spike1, Spike2, Spike3, Proj1, Proj2, Proj3
};
// clang-format on

CustomPartical* CreatePartical(const PoolKey& path);
/// Takes one, places it and starts it.
void Play(const PoolKey& path, Vec2 position, float scale, float seconds, bool playAudio = false);

/// Names a type's effect; the first name given stays. A type without one makes nothing.
void AddParticalDic(ParticalType type, const PoolKey& path);
CustomPartical* CreatePartical(ParticalType type);

Spirate_player* CreateSprite(const PoolKey& path);
/// Also plays it; its sequence should be one that returns it to the pool.
Spirate_player* CreateSprite(const PoolKey& path, Vec2 position, float scale);

}  // namespace ParticalCreater
