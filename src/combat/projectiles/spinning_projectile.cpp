#include "combat/projectiles/projectile.h"

namespace {

/// A shot that really spins, pauses longer after a pierce, and makes no last check.
class Projectile_move_line final : public Projectile {
 public:
  void OnUpdate(float deltaTime) override {
    if (Proj_Self_Rotate) RotateSelf(Proj_Self_RotateSpd * deltaTime);
    ProjMove(deltaTime);
    CheckHitOrPause(deltaTime, kPiercePause);
    if (Age(deltaTime)) Die();
  }

 private:
  static constexpr float kPiercePause = 0.05f;
};
REGISTER_CLASS(Projectile_move_line);

}  // namespace
