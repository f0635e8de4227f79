/*
 * Runs a stationary shooter from a single state. Updates let the wind push it, apply the effects
 * of the cell it is on and count down to the next shot. A finished countdown takes aim, the attack
 * animation releases the projectile at a set frame, and that release starts the next countdown.
 */
#include "enemies/enemy_script.h"
#include "enemies/projectiles/enemy_projectile.h"

namespace {

const Name kRootedState = "FSM_Plant_Idle";
const PoolKey kSpit{"Enemy/Enemy_plant/Enemy_plant_proj"};

/// Moves only with the wind, is harmless to touch, and spits.
class Enemy_plant_scr final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kRootedState, kNullState, kDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }
};
REGISTER_CLASS(Enemy_plant_scr);

class FSM_Plant_Idle final : public FSMStat {
  static constexpr float kRange = 8;
  static constexpr int kSpitFrame = 4;
  static constexpr float kSpitSeconds = 2, kSpitSpeed = 5;

  void OnEnter() override {
    owner->collider_dmg_int = 1;
    owner->spirate_Player->ChangeTag(SpriteType::Run);
    if (shootTimer <= 0) Reload();
    // The attack is read on entry, so a later change to it counts from the next time this state is
    // entered.
    attack = owner->Attack();
    // Rooted on a cell, it feels it at once, without waiting for a wind to move it.
    if (const Grid* here = GridCtrl::Instance()->GetGrid(owner->Position())) cell_.EnterEnemy(*owner, here->gridInfo);
  }

  void OnUpdate(float deltaTime) override {
    const Vec2 drift = WindOn(*owner) * deltaTime;
    // Without wind the drift is zero and this is the plant's own cell, whose effects are then
    // still applied.
    const Grid* ahead = GridCtrl::Instance()->GetGrid(owner->Position() + drift);
    if (!ahead || !ahead->Walkable()) return;
    owner->CurrentDirection = Normalized(drift);
    owner->node->Move(drift);
    cell_.StepEnemy(*owner, ahead->gridInfo, deltaTime);
    // Once spent, the timer stays at or below zero until the spit reloads it, which keeps a second
    // aim from starting during the animation.
    if (!owner->HasDie && shootTimer > 0 && (shootTimer -= deltaTime) <= 0) Aim();
  }

  void Aim() {
    const Vec2 target = GridCtrl::Instance()->GetTargetPos();
    if (Distance(target, owner->Position()) > kRange) {
      // Out of range, it looks again after a second instead of waiting for a full reload.
      shootTimer = 1;
      return;
    }
    owner->spirate_Player->SetFlip(target.x > owner->Position().x);
    owner->spirate_Player->ChangeTag(SpriteType::Attack);
    // The target is remembered from the start of the animation, so a player who keeps moving can
    // leave the line of fire.
    owner->spirate_Player->AddFrameEvent(kSpitFrame, {this, [this, target] { Spit(target); }});
  }

  void Spit(Vec2 target) {
    const Vec2 aim = Normalized(target - owner->Position());
    // Starts one unit out along the aim. Two seconds at speed 5 carry it 10 units, past the range
    // of 8.
    LineEprojInfo(kSpit, owner->Position() + aim, aim)
        .InitDamage({.immuneRate = 0.5f, .armorRate = 0.5f})
        .Shoot(attack, kSpitSeconds, kSpitSpeed);
    Reload();
  }

  void Reload() { shootTimer = RandomFloat(2.3f, 3.2f); }

  CellVisit cell_;
  float shootTimer = 0;
  int attack = 0;
};
REGISTER_CLASS(FSM_Plant_Idle);

}  // namespace
