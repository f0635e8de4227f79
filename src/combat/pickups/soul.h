#pragma once

#include "combat/pickups/collectable.h"
#include "engine/base/handler.h"

/// A pick-up that only calls back. Whoever makes it steps it, and lets it die.
class collect_soul final : public Collectable {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  /// Its life counts the frame's time, whatever step it is given.
  void OnUpdate(float deltaTime) override;
  void OnCollect() override { action(this); }

  float Spd = 3;
  float exsitTime = 5;
  Handler<collect_soul*> action;
};
