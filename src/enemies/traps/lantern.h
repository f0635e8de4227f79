#pragma once

#include "core/loop/updatable.h"
#include "engine/base/math.h"

class PointLight;

/// A pooled light that burns down. While it lasts, a player within its radius is tougher, stronger and faster;
/// overlapping lanterns give that once.
class Trap_Lantern final : public Component, public IUpdate {
 public:
  /// Takes one from the pool and lights it.
  static void Place(float radius, Vec2 position, float seconds);

  void OnCreate() override;
  void OnInit(float radius, Vec2 position, float seconds);
  void OnUpdate(float deltaTime) override;

 private:
  void SetPlayerInside(bool inside);

  /// Seconds left.
  float duration = 0;
  float range = 0;
  float rangeReduceSpd = 0;
  float timer = 0;
  bool IsPlayerClosed = false;
  PointLight* light2 = nullptr;
};
