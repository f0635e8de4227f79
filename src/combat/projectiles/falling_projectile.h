#pragma once

#include "combat/projectiles/projectile.h"
#include "engine/tween/tween.h"

/// Falls ever faster onto a point. It hits nothing itself: the end action deals the damage.
class FallenProjectile final : public Projectile {
 public:
  /// `offAngle` is the way that it is drawn: 0 points right and 90 up.
  void Init(Vec2 startPos, Vec2 endPos, float time, Handler<> OnEndAction, float scale, float offAngle,
            Ease fall = Ease::InCubic);
  void Die() override;

 private:
  void Land();

  Handler<> action;
  Tween fall_;
  bool awaitsLanding_ = false;
};
