#pragma once

#include "core/pool/object_pool.h"
#include "support/run_test.h"

/// A run with targets that stand still and outlast any test.
class ShootingRange : public Run {
 protected:
  static constexpr int kHealth = 100000;

  static Rouge_Enemy& Dummy(Vec2 at, int hp = kHealth) {
    return Spawn("Enemy_zombie", {.at = at, .hp = hp, .still = true});
  }
  static int Lost(const Rouge_Enemy& dummy) { return kHealth - dummy.Hp(); }

  /// The player's, with no crit, knock-back or bonus.
  static DmgInfoPtr Damage(int amount) { return NewDmgInfo(amount, false, 0, DamageType::Ranged, &Player(), false, 0); }

  /// A hidden object with just that component.
  template <class T>
  T& Bare(const std::string& component) {
    return *Build("{active: false, " + component + "}")->Get<T>();
  }

  /// The seconds until it is hidden.
  float TimeToEnd(const Component& shown) {
    int frames = 0;
    for (; shown.node->Active() && frames < 1000; ++frames) Frames(1);
    return frames * kFrameSeconds;
  }
};
