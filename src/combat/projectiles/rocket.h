#pragma once

#include "combat/projectiles/projectile.h"

/// Slows to a stop over its time, and bursts then or at the first enemy. `OnHitAction` deals the damage.
class Projectile_fireWork final : public Projectile {
 public:
  void Describe(Fields& fields) override;
  void OnUpdate(float /*deltaTime*/) override {}
  void OnFixedUpdate(float deltaTime) override;

  void PlayAudio2(float mult);

 private:
  void OnLaunched() override;

  /// The burst's sound. On a child of its own, it plays on after the rocket has gone.
  AudioSource* audioSource2 = nullptr;
  float speed = 0;
};
