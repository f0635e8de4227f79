/*
 * Defines a bat that flies at its target in a weaving line or, in the tower mode, follows the
 * lanes. The flight state picks the way on entry, and both ways end in `Fly`, which moves the bat
 * and stores the heading that the next step turns from. The die state lets it fall for a moment
 * and then announces the death.
 */
#include "enemies/enemy_script.h"
#include "engine/scene/clock.h"

namespace {

const Name kFlightState = "FSM_bat_walking";
const Name kFallState = "FSM_bat_Die";

/// Flies over everything, weaving as it comes.
class Enemy_bat_scr final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    // Flight comes first, which makes it the default state that the base's `OnRebirth` enters.
    BuildStates({kFlightState, kNullState, kFallState, kKnockedState});
    Rouge_Enemy::OnRebirth(level);
  }

  Name DieState() const override { return kFallState; }
};
REGISTER_CLASS(Enemy_bat_scr);

class FSM_bat_walking final : public FSMStat {
  void OnEnter() override {
    owner->spirate_Player->ChangeTag(SpriteType::Run);
    timer = 0;
    // Differs from bat to bat and from entry to entry, so a swarm does not swing equally wide.
    updownPower = RandomFloat(0.75f, 1.25f);
    mod = GameMgr::Instance().TowerGameMode;
  }

  void OnUpdate(float deltaTime) override { mod ? FollowLane(deltaTime) : Weave(deltaTime); }

  void Weave(float deltaTime) {
    timer += deltaTime;
    Vec2 heading = TurnedToward(*owner, Normalized(GridCtrl::Instance()->GetTargetPos() - owner->Position()));
    // Adds a sideways swing that repeats every second. With heading (1, 0) and power 1, a quarter
    // second in, the sine is 1 and the heading becomes (1, -1); half a second later it is (1, 1).
    heading += Vec2(heading.y, -heading.x) * (std::sin(timer * 2 * kPi) * updownPower);
    const Vec2 step = StepAlong(heading, deltaTime);
    Fly(step, step.x >= 0);
  }

  /// Against towers it keeps to the lanes like any walker.
  void FollowLane(float deltaTime) {
    const GridCtrl& map = *GridCtrl::Instance();
    const Vec2 from = owner->Position();
    const Grid* here = map.GetGrid(from);
    if (!here) return;
    // A blow or the crowd can push it over a wall, where the flow leads nowhere.
    const bool astray = !here->Walkable();
    const Vec2 way = astray ? Normalized(map.NearestWalkable(from) - from) : here->direction;
    const Vec2 step = StepAlong(TurnedToward(*owner, way), deltaTime);
    // A bat that is astray skips the check, since its way back may lead over more cells that are
    // not walkable.
    if (astray || map.IsWalkableInMap(from + step)) return Fly(step, step.x < 0);
    // Or it would try the same step for ever.
    owner->CurrentDirection = way;
  }

  Vec2 StepAlong(Vec2 heading, float deltaTime) const {
    return (heading * owner->MoveSpeed() + WindOn(*owner)) * deltaTime;
  }

  void Fly(Vec2 step, bool mirrored) const {
    // Taken from the whole step, so weaving and wind carry over into the next turn.
    owner->CurrentDirection = Normalized(step);
    owner->spirate_Player->SetFlip(mirrored);
    owner->node->Move(step);
  }

  float timer = 0;
  float updownPower = 1;
  bool mod = false;
};
REGISTER_CLASS(FSM_bat_walking);

class FSM_bat_Die final : public FSMStat {
  static constexpr float kFallSeconds = 0.5f;
  static constexpr float kFallSpeed = 5;

  void OnEnter() override {
    timer = kFallSeconds;
    owner->spirate_Player->ChangeTag(SpriteType::Die);
  }

  void OnUpdate(float deltaTime) override {
    // Ends the fall, and keeps `AnnounceDeath` to one call per entry if ticks go on afterwards.
    if (timer <= 0) return;
    owner->node->Move(kDown * (kFallSpeed * deltaTime));
    if ((timer -= Clock::Delta()) <= 0) owner->AnnounceDeath();
  }

  float timer = 0;
};
REGISTER_CLASS(FSM_bat_Die);

}  // namespace
