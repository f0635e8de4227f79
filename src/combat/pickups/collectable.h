#pragma once

#include "combat/model/entity.h"

/// What the player's magnet finds on the layer "Collection", and its body on "MovingCollection".
class ISceneCollectable {
 public:
  /// The magnet has reached it.
  virtual void ReadyToCollect() = 0;
  /// The player has touched it.
  virtual void OnCollect() = 0;

 protected:
  ~ISceneCollectable() = default;
};

/// A pooled pick-up that lies about for a while, and flies to the player once the magnet has it.
class Collectable : public Entity, public ISceneCollectable {
 public:
  void ReadyToCollect() override;
  void Die() override;

 protected:
  /// Begins a new life on that layer.
  void Appear(int layer);
  void StartStepping();
  /// One step toward the player if the magnet has it, or else toward the end of its `lifetime`, which may count
  /// another time than the step.
  void HomeOrAge(float speed, float lifetime, float deltaTime) { HomeOrAge(speed, lifetime, deltaTime, deltaTime); }
  void HomeOrAge(float speed, float lifetime, float deltaTime, float aging);

 private:
  float age_ = 0;
  bool isCollecting = false;
};
