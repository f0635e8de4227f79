#include "enemies/fsm/common_states.h"

#include "combat/grid/grid_manager.h"
#include "core/geometry/static_func.h"
#include "core/sprite_animator.h"
#include "enemies/enemy.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"

REGISTER_CLASS(FSM_Zombine_Walking);
REGISTER_CLASS(FSM_Zombine_Die);

void FSM_Zombine_Walking::OnEnter() { owner->spirate_Player->ChangeTag(SpriteType::Run); }

void FSM_Zombine_Walking::OnUpdate(float deltaTime) {
  constexpr float kTurnRate = 3;

  const GridCtrl* map = GridCtrl::Instance();
  const Vec2 from = owner->Position();
  const GridCtrl::CellValue* here = map ? map->GetCell(from) : nullptr;
  if (!here) return;

  moveDirection = Steer(here->direction, kTurnRate * deltaTime);
  const Vec2 step = (moveDirection * owner->MoveSpeed() + map->GetWind() / owner->Grip()) * deltaTime;
  const GridCtrl::CellValue* ahead = map->GetCell(from + step);
  if (!ahead || !ahead->walkable) return TurnBack();

  owner->CurrentDirection = Normalized(step);
  cell_.StepEnemy(*owner, ahead->gridInfo, deltaTime);
  owner->spirate_Player->SetFlip(step.x < 0);

  // A wall or ice may have moved it, and then the step leads somewhere that has not been checked.
  const Vec2 start = owner->Position();
  if (start == from || map->IsWalkableInMap(start + step)) owner->node->SetPosition(start + step);
}

Vec2 FSM_Zombine_Walking::Steer(Vec2 flow, float turn) const {
  // Blending with the very opposite turns nothing: one that overshot its goal along a row would walk on for ever.
  constexpr float kOpposite = -0.99f, kSwerveDegrees = 45;
  if (Dot(moveDirection, flow) < kOpposite) {
    flow = Rotated(flow, Cross(moveDirection, flow) < 0 ? kSwerveDegrees : -kSwerveDegrees);
  }
  return Normalized(Lerp(moveDirection, flow, turn));
}

void FSM_Zombine_Walking::TurnBack() {
  constexpr float kWidestTurn = 30;

  moveDirection = StaticFunc::RotateAround(-moveDirection, RandomFloat(-kWidestTurn, kWidestTurn));
  owner->CurrentDirection = moveDirection;
}

void FSM_Zombine_Die::OnEnter() {
  constexpr float kFadeSeconds = 0.5f;

  FadeAway(kFadeSeconds);
}

void FSM_Zombine_Die::FadeAway(float seconds) {
  owner->spirate_Player->ChangeTag(SpriteType::Die);
  Own(TweenFade(owner->spriteRenderer, 0, seconds).Ease(Ease::InQuad)).Then({owner, &Rouge_Enemy::AnnounceDeath});
}

namespace {

/// Does nothing, while something else moves the enemy.
class FSM_NullStat final : public FSMStat {};
REGISTER_CLASS(FSM_NullStat);

/// Slides along a `Knock`, as far as the ground or, for a flyer, the map allows.
class FSM_KnockedStat final : public FSMStat {
  void OnInit() override { flyingMod = owner->IsFlyingMob(); }

  void OnEnterWith(const StateParms& parms) override {
    const Knock& knock = std::get<Knock>(parms);
    velocity = knock.dir * Share(knock.power, knock.duration);
    duration = knock.duration;
    timer = 0;
    owner->spirate_Player->ChangeTag(SpriteType::Hit);
  }

  void OnUpdate(float deltaTime) override {
    const Vec2 next = owner->Position() + velocity * deltaTime;
    if (flyingMod ? StaticFunc::IsInMap(next) : StaticFunc::IsWalkeable(next)) owner->node->SetPosition(next);

    timer += deltaTime;
    if (timer < duration) return;
    timer = 0;
    if (owner->IsForceAction()) {
      owner->ChangeToForceActionMode();
    } else {
      owner->ChangeToNormalActionMode();
    }
  }

  Vec2 velocity = kZero;
  float duration = 0;
  float timer = 0;
  bool flyingMod = false;
};
REGISTER_CLASS(FSM_KnockedStat);

}  // namespace
