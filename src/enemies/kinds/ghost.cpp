/*
 * Drives a ghost that alternates between gliding and dashing. The glide counts down a wait and
 * heads straight for the target; once the wait is over and the target is near, it switches to the
 * dash state. That state winds up, dashes to a fixed point and returns the ghost to its normal
 * mode. Its exit undoes whatever the dash had changed by then.
 */
#include "enemies/enemy_script.h"

namespace {

const Name kGlideState = "FSM_Ghost1_Walking";
const Name kDashState = "FSM_Skill_Ghost1";

Vec2 Target() { return GridCtrl::Instance()->GetTargetPos(); }

/// Glides through walls, and dashes through the player once it is near.
class Enemy_ghost1_scr final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kGlideState, kNullState, kDashState, kDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }
};
REGISTER_CLASS(Enemy_ghost1_scr);

class FSM_Ghost1_Walking final : public FSMStat {
  static constexpr float kDashRange = 3;

  void OnEnter() override {
    owner->spirate_Player->ChangeTag(SpriteType::Run);
    owner->collider_dmg_int = 0;
    // Drawn anew on every entry, so a dash is followed by at least two seconds of gliding.
    skillTimer = RandomFloat(2, 3);
  }

  void OnUpdate(float deltaTime) override {
    skillTimer -= deltaTime;
    const Vec2 heading = TurnedToward(*owner, Normalized(Target() - owner->Position()));
    // Wind is added as a velocity. The step is taken without asking the grid whether the cell
    // ahead is walkable.
    const Vec2 step = (heading * owner->MoveSpeed() + WindOn(*owner)) * deltaTime;
    owner->CurrentDirection = Normalized(step);
    owner->spirate_Player->SetFlip(step.x > 0);
    owner->node->Move(step);
    // The timer keeps falling below zero out of range, so the dash starts as soon as the target is
    // close enough.
    if (skillTimer <= 0 && Distance(owner->Position(), Target()) <= kDashRange) fsmBase->ChangeStat(kDashState);
  }

  float skillTimer = 0;
};
REGISTER_CLASS(FSM_Ghost1_Walking);

/// It cannot be found while it winds up, and is immune while it dashes.
class FSM_Skill_Ghost1 final : public FSMStat {
  static constexpr int kWindUpMs = 500;
  static constexpr float kDashSeconds = 0.5f;
  /// The dash covers this many seconds of its ordinary gliding; the warning marks half of that.
  static constexpr float kReachSeconds = 4;
  static constexpr float kWarningWidth = 0.75f;
  static constexpr int kExtraAttack = 3;
  static constexpr float kExtraKnockBack = 2;

  void OnEnter() override {
    owner->spirate_Player->ChangeTag(SpriteType::Start);
    owner->node->SetLayer(Defult_Layer::Layer_DieEnemy);
    const Vec2 from = owner->Position(), dir = Normalized(Target() - from);
    owner->spirate_Player->SetFlip(dir.x > 0);

    // At a move speed of 1.5 the dash reaches 6 units, and the warning is placed 3 units ahead and
    // is 3 long.
    const float reach = owner->MoveSpeed() * kReachSeconds;
    StaticFunc::SpawnRectIndicator(from + dir * (reach / 2), dir, kWarningWidth, reach / 2, kWindUpMs / 1000.f, false);
    // The end point is settled before the wind-up, so the dash goes for where the player stood
    // then.
    After(kWindUpMs, {this, [this, end = StaticFunc::GetMapPos(from + dir * reach)] { Dash(end); }});
  }

  void Dash(Vec2 end) {
    inumme = true;
    Empower(1);
    owner->spirate_Player->ChangeTag(SpriteType::Skill);
    owner->node->SetLayer(Defult_Layer::Layer_Enemy);
    Own(TweenMove(owner->node, end, kDashSeconds)).Then({owner, &Rouge_Enemy::ChangeToNormalActionMode});
  }

  void OnExit() override {
    RenewLife();
    // The flag tells whether the dash had begun. Leaving during the wind-up must not take away
    // bonuses that were never given.
    if (std::exchange(inumme, false)) Empower(-1);
    // The hiding layer is still set if the wind-up was cut short. A dead ghost keeps it.
    const bool hidden = owner->node->Layer() == Defult_Layer::Layer_DieEnemy;
    if (hidden && !owner->HasDie) owner->node->SetLayer(Defult_Layer::Layer_Enemy);
  }

  // Adds and subtracts instead of setting, so bonuses and immunity from elsewhere survive the
  // dash.
  void Empower(int sign) const {
    owner->ImmuneCount += sign;
    owner->AddAttackKnockBack(sign * kExtraKnockBack);
    owner->AddAttack(sign * kExtraAttack);
  }

  bool inumme = false;
};
REGISTER_CLASS(FSM_Skill_Ghost1);

}  // namespace
