#pragma once

#include "combat/model/damage_info.h"
#include "core/loop/updatable.h"

/// A map object that acts on whoever stands in it, from a little while after it appears.
class Trap : public Component, public IUpdate {
 public:
  /// Enemies take this many times what the player takes.
  static constexpr int kEnemyFactor = 2;
  /// The most enemies that one blow reaches.
  static constexpr int kMostTargets = 50;

  /// What the player takes: `base`, and one more for every `secondsPerPoint` of the run so far.
  static int DamageNow(int base, float secondsPerPoint);
  /// A hit from nobody, which ignores armour and the immunity that follows a hit.
  static DmgInfoPtr NewHit(int damage, float knockback);

  void OnDisable() override;

 protected:
  void ArmAfter(int milliseconds);
  /// From here on it is stepped.
  virtual void Arm();
};
