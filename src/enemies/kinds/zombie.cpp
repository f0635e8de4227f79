#include "enemies/enemy.h"
#include "enemies/fsm/common_states.h"

namespace {

/// Shambles after the player and hurts by touch.
class Enemy_zombie_scr final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kWalkState, kNullState, kDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }
};
REGISTER_CLASS(Enemy_zombie_scr);

/// A zombie that cannot be frozen.
class Enemy_zombie_Ice final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kWalkState, kNullState, kDieState, kKnockedState});
    AddImmuneBuffs(BuffId::Buff_Frozen, 1, true);
    Rouge_Enemy::OnRebirth(level);
  }
};
REGISTER_CLASS(Enemy_zombie_Ice);

class FSM_Zombie_Ice_Walking final : public FSM_Zombine_Walking {};
REGISTER_CLASS(FSM_Zombie_Ice_Walking);

}  // namespace
