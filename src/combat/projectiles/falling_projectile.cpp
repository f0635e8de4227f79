#include "combat/projectiles/falling_projectile.h"

#include "core/loop/timers.h"

namespace {

/// A little over a thousand, so that the fall is seen to finish.
constexpr float kMillisecondsPerFallSecond = 1010;

}  // namespace

void FallenProjectile::Init(Vec2 startPos, Vec2 endPos, float time, Handler<> OnEndAction, float scale, float offAngle,
                            Ease fall) {
  node->SetScale(scale);
  node->SetPosition(startPos);
  Face(Normalized(endPos - startPos), offAngle);
  Proj_EndPoint = endPos;
  action = std::move(OnEndAction);
  TakeOff({});
  fall_ = TweenMove(node, endPos, time).Ease(fall);
  awaitsLanding_ = true;
  After(Cut(time * kMillisecondsPerFallSecond), {this, &FallenProjectile::Land});
}

void FallenProjectile::Land() {
  awaitsLanding_ = false;
  // The timers' clock can be a frame ahead of the tween's.
  node->SetPosition(Proj_EndPoint);
  Die();
}

void FallenProjectile::Die() {
  if (!Halt()) return;
  if (std::exchange(awaitsLanding_, false)) CancelTimer({this, &FallenProjectile::Land});
  fall_.Kill();
  std::exchange(action, nullptr)();
  ReturnToPool(this);
}

REGISTER_CLASS(FallenProjectile);
