/*
 * Fills a warning shape over its time, runs the actions waiting for its end, and returns it to the
 * pool. `OnInitialized` must come before a call to follow, since it drops any earlier target. The
 * circle moves with its target, while the rectangle stays put and turns towards it.
 */
#include "combat/feedback/indicators.h"

#include "core/geometry/directions.h"
#include "core/pool/object_pool.h"
#include "engine/ui/image.h"

namespace {

const Name kUpdateTag = "Indicator";

/// A warning is full this long before it ends.
constexpr float kFullSeconds = 0.25f;

}  // namespace

void Indicator::OnCreate() { image = node->Child(0)->ChildAs<Image>(0); }

void Indicator::Die() {
  ++lives_;
  OnIndicatorEndAction.clear();
  StopUpdating(kUpdateTag, this);
  ReturnToPool(this);
}

void Indicator::Show(Vec2 position, Vec2 scale, float seconds) {
  timer = 0;
  time = seconds;
  node->SetScale(scale);
  node->SetPosition(position);
  node->SetActive(true);
}

void Indicator::StartCounting() {
  // Stopped first, so that one started again while still counting is not registered twice.
  StopUpdating(kUpdateTag, this);
  StartUpdating(kUpdateTag, this);
}

// Over 1.25 seconds it is half full at 0.5 and full at 1. One of 0.25 or less starts full, which
// also avoids a division by zero.
float Indicator::Fullness() const { return time <= kFullSeconds ? 1 : Clamp01(timer / (time - kFullSeconds)); }

void Indicator::EndIfDue() {
  if (timer < time) return;
  const int life = lives_;
  // The list is emptied before the calls, so an action may put the warning away or add to the list
  // without upsetting the loop.
  for (const Handler<>& action : std::exchange(OnIndicatorEndAction, {})) action();
  // An action may have put it away already, and the next warning may have taken it again.
  if (lives_ == life) Die();
}

void circleIndicator::OnInitialized(float duration, Vec2 position, float scale) {
  followTr = nullptr;
  Show(position, Vec2(scale), duration);
  // Without a duration it does not count, and stays until `Die` is called.
  if (duration <= 0) return;
  image->node->SetScale(Fullness());
  StartCounting();
}

void circleIndicator::FollowTransform(Node* target, float seconds) {
  followTr = target;
  followTimer = seconds;
  node->SetPosition(target->Position());
}

void circleIndicator::OnUpdate(float deltaTime) {
  if (time <= 0) return;
  timer += deltaTime;
  image->node->SetScale(Fullness());
  if (followTr) {
    node->SetPosition(followTr->Position());
    // After this it stays at the last place and goes on filling.
    if ((followTimer -= deltaTime) <= 0) followTr = nullptr;
  }
  EndIfDue();
}

REGISTER_CLASS(circleIndicator);

void rectIndicator::OnInitialized(float width, float length, float duration, Vec2 center, Vec2 direction,
                                  bool horizontal) {
  Dir = direction;
  followTr = nullptr;
  node->SetRotation(StaticFunc::GetAngle(kUp, direction) + 180);
  Show(center, {width, length}, duration);
  image->fillFrom = horizontal ? FillFrom::Left : FillFrom::Top;
  image->fill = Fullness();
  StartCounting();
}

void rectIndicator::Follow(Vec2 from, Node* target) {
  followStartPos = from;
  followTr = target;
}

void rectIndicator::OnUpdate(float deltaTime) {
  timer += deltaTime;
  image->fill = Fullness();
  EndIfDue();
}

void rectIndicator::OnFixedUpdate(float) {
  if (!followTr) return;
  Dir = Normalized(followTr->Position() - followStartPos);
  StaticFunc::Changefoward(node, Dir, 90);
}

REGISTER_CLASS(rectIndicator);
