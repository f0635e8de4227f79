/*
 * Runs a knight through a cycle of idling, walking and attacking. The walk is where the attack is
 * chosen: a leap when the player is far or the ground is unusable, a charge when the cooldown is
 * over, a lunge at close range otherwise. The attacks lead back to idle, though below half health
 * a lunge or charge may run on into another charge. Attack states raise the immunity count on
 * entry and clear it on exit, so leaving early also ends it.
 */
#include "enemies/enemy_script.h"
#include "engine/base/log.h"

namespace {

const PoolKey kLanding = ObjectPool::Impact("shieldImpact");
const Name kIdle = "FSM_knight_Idle";
const Name kWalk = "FSM_knight_Walking";
const Name kLeap = "FSM_knight_Jump";
const Name kLunge = "FSM_knight_Attack";
const Name kCharge = "FSM_knight_Skill";

/// A heavy duellist that cannot be frozen, slowed or flung away, and is immune during its attacks.
class Enemy_knight_scr final : public Rouge_Enemy {
  static constexpr float kFlingShare = 0.025f;

  void OnRebirth(int level) override {
    BuildStates({kIdle, kWalk, kLeap, kLunge, kCharge, kDieState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
    AddImmuneBuffs(BuffId::Buff_Frozen, 1, true);
    AddImmuneBuffs(BuffId::Buff_Slower, 1, true);
  }

  void OutScreen(Vec2, IHitbrodercaster* item) override { StandFling(item, kFlingShare); }
};
REGISTER_CLASS(Enemy_knight_scr);

class KnightState : public FSMStat {
 protected:
  static constexpr int kImmune = 100;

  void Show(SpriteType sequence) const { owner->spirate_Player->ChangeTag(sequence); }
  void Become(Name state) const { owner->ChangeFSMStat(state); }

  /// Turns to the player, and gives the way there.
  Vec2 FacePlayer() const {
    // The sprite is mirrored when the player is to the left or level in x, the reverse of the
    // ghost's rule.
    owner->spirate_Player->SetFlip(PlayerPosition().x <= owner->Position().x);
    return Normalized(PlayerPosition() - owner->Position());
  }

  // Sets the count to zero outright, whatever it held, and makes touch harmless again.
  void LowerGuard() const {
    owner->ImmuneCount = 0;
    owner->collider_dmg_int = 1;
  }
};

class FSM_knight_Idle final : public KnightState {
  void OnEnter() override {
    Show(SpriteType::Idle);
    owner->collider_dmg_int = 1;
    // A timer that is still running is kept, so an idle that was interrupted resumes with the time
    // it had left.
    if (idleTimer <= 0) idleTimer = RandomFloat(1.4f, 1.8f);
  }

  void OnUpdate(float deltaTime) override {
    if ((idleTimer -= deltaTime) <= 0) Become(kWalk);
  }

  float idleTimer = 0;
};
REGISTER_CLASS(FSM_knight_Idle);

class FSM_knight_Walking final : public KnightState {
  static constexpr float kLeapFrom = 12, kChargeWithin = 4, kLungeWithin = 2;

  void OnEnter() override {
    Show(SpriteType::Run);
    // The cooldown runs down while walking and outlasts a leap or lunge. A new one is drawn when
    // it has been used up.
    if (skillTimer <= 0) skillTimer = RandomFloat(5, 6);
  }

  void OnUpdate(float deltaTime) override {
    const GridCtrl& map = *GridCtrl::Instance();
    const float distance = Distance(owner->Position(), PlayerPosition());
    const Grid* here = map.GetGrid(owner->Position());
    // The null test must come first, as the walk below reads the cell's direction. A knight pushed
    // into a wall or off the map gets out by leaping.
    if (!here || !here->Walkable() || distance >= kLeapFrom) return Become(kLeap);

    const Vec2 step = (TurnedToward(*owner, here->direction) * owner->MoveSpeed() + map.GetWind()) * deltaTime;
    // Guards against stepping off the map. A blocked cell is let through here and caught by the
    // check above on the next update.
    if (!map.GetGrid(owner->Position() + step)) return Become(kLeap);
    skillTimer -= deltaTime;
    // With the cooldown over, a player 3 units away is charged. With time left on it, the knight
    // walks on until the player is under 2 units away and then lunges.
    if (skillTimer <= 0 && distance <= kChargeWithin) return Become(kCharge);
    if (skillTimer > 0 && distance < kLungeWithin) return Become(kLunge);

    owner->CurrentDirection = Normalized(step);
    owner->spirate_Player->SetFlip(step.x <= 0);
    owner->node->Move(step);
  }

  float skillTimer = 0;
};
REGISTER_CLASS(FSM_knight_Walking);

/// A leap of one second to somewhere near the player. The blow comes as the state is left.
class FSM_knight_Jump final : public KnightState {
  static constexpr float kLandsWithin = 6;
  static constexpr float kRadius = 3, kHitRadius = 2.983f;
  static constexpr float kRecoverySeconds = 0.2f;

  void OnEnter() override {
    startPos = owner->Position();
    endPos = StaticFunc::GetRandomMoveablePos(PlayerPosition(), kLandsWithin);
    // This is the curve's control point, not its top: lifting it by 4 bows the path 2 units above
    // the straight line at the halfway mark.
    midPos = (startPos + endPos) / 2.f + kUp * RandomFloat(3, 5);
    owner->spirate_Player->SetFlip(startPos.x >= endPos.x);
    StaticFunc::SpawnCircleIndicator(endPos, 0.9f, kRadius);
    Show(SpriteType::Skill_1_start);
    owner->ImmuneCount = kImmune;
    jumpping = blowDue_ = true;
  }

  void OnUpdate(float deltaTime) override {
    if (jumpping) return Fly(deltaTime);
    if ((jumpTimer -= deltaTime) <= 0) Become(kIdle);
  }

  void Fly(float deltaTime) {
    owner->node->SetPosition(StaticFunc::Bezier2(startPos, midPos, endPos, jumpTimer));
    // Taken before the timer advances, to catch the one update that crosses the middle of the
    // leap.
    const bool wasRising = jumpTimer <= 0.5f;
    jumpTimer += deltaTime;
    if (wasRising && jumpTimer >= 0.5f) Show(SpriteType::Skill_1_loop);
    // A long frame from 0.45 to 1.05 still shows the loop sequence first and lands on the next
    // update.
    if (wasRising || jumpTimer < 1) return;
    // The last point on the curve was sampled before the timer reached 1, so the landing is set
    // exactly.
    owner->node->SetPosition(endPos);
    Show(SpriteType::Skill_1_end);
    ObjectPool::Instance().CreateImpactaArtical(endPos, kRadius, 0.5f, kLanding, true);
    jumpping = false;
    jumpTimer = kRecoverySeconds;
  }

  void OnExit() override {
    owner->ImmuneCount = 0;
    // Clearing the flag makes one leap give one blow. It strikes around the landing point, about
    // 0.2 seconds after touchdown in an undisturbed leap.
    if (!std::exchange(blowDue_, false)) return;
    const DmgInfoPtr blow = NewDmgInfo(2 * owner->Attack(), false, 2, DamageType::Melee, owner, 0.5f, 1, false, 1);
    EnemyCtrl::CheckPlayerHit(endPos, kHitRadius, blow);
  }

  // Serves two purposes: progress from 0 to 1 along the curve in flight, then the countdown of the
  // recovery.
  float jumpTimer = 0;
  Vec2 startPos = kZero, midPos = kZero, endPos = kZero;
  bool jumpping = false;
  bool blowDue_ = false;
};
REGISTER_CLASS(FSM_knight_Jump);

/// Three thrusts, which hurt by touch.
class FSM_knight_Attack final : public KnightState {
  struct Thrust {
    int atMs;
    float reach, seconds;
  };
  // Reaches are measured from where the attack began, so the knight advances by 1, 1 and 2 units.
  // Every thrust ends before the next starts, and the last ends at 1330 ms, inside the 1500 ms
  // length.
  static constexpr Thrust kThrusts[] = {{0, 1, 0.28f}, {550, 2, 0.28f}, {1000, 4, 0.33f}};
  static constexpr int kLengthMs = 1500;

  void OnEnter() override {
    owner->ImmuneCount = kImmune;
    LogInfo("Attack");
    // Zero lets a touch hurt, and one stops it.
    owner->collider_dmg_int = 0;
    Show(SpriteType::Attack);
    // Start and direction are taken once, so later thrusts do not follow a player who moves aside.
    const Vec2 from = owner->Position(), dir = FacePlayer();
    for (const Thrust& thrust : kThrusts) {
      After(thrust.atMs, {this, [=, this] { Own(TweenMove(owner->node, from + dir * thrust.reach, thrust.seconds)); }});
    }
    // Health is checked at the end of the attack, not at its start. Below half, slightly more than
    // half of the lunges turn into a charge.
    After(kLengthMs, {this, [this] { Become(owner->IsHalfHp() && RandomInt(0, 50) < 26 ? kCharge : kIdle); }});
  }

  void OnExit() override { LowerGuard(); }
};
REGISTER_CLASS(FSM_knight_Attack);

class FSM_knight_Skill final : public KnightState {
  static constexpr float kLength = 6;
  static constexpr float kWindUpSeconds = 0.7f, kRushSeconds = 0.3f;
  static constexpr int kRecoveryMs = 700;
  static constexpr int kExtraAttack = 5;

  void OnEnter() override {
    Show(SpriteType::Idle);
    owner->ImmuneCount = kImmune;
    const Vec2 dir = FacePlayer();
    // Placed half the length ahead, the mark covers the whole path of the rush. It lasts 0.6
    // seconds and the rush starts at 0.7.
    StaticFunc::SpawnRectIndicator(owner->Position() + dir * (kLength / 2), dir, 1, kLength, 0.6f, true);
    endPos = owner->Position() + dir * kLength;
    timer = kWindUpSeconds;
  }

  void OnUpdate(float deltaTime) override {
    // A spent timer stops the update here, so the rush starts once and is not repeated during the
    // recovery.
    if (timer <= 0 || (timer -= deltaTime) > 0) return;
    owner->AddAttack(addedAttack_ = kExtraAttack);
    owner->collider_dmg_int = 0;
    Show(SpriteType::Skill);
    Own(TweenMove(owner->node, endPos, kRushSeconds));
    // Counted from the start of the rush: 300 ms of movement, then 400 ms standing still.
    After(kRecoveryMs, {this, [this] { Become(owner->IsHalfHp() && RandomInt(0, 100) <= 20 ? kCharge : kIdle); }});
  }

  void OnExit() override {
    // Takes back exactly what was added, which is nothing if the state ended during the wind-up.
    owner->AddAttack(-std::exchange(addedAttack_, 0));
    LowerGuard();
  }

  Vec2 endPos = kZero;
  float timer = 0;
  int addedAttack_ = 0;
};
REGISTER_CLASS(FSM_knight_Skill);

}  // namespace
