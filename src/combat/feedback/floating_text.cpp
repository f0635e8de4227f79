/*
 * Shows short-lived labels from the pool. A word is driven by two tweens of equal length, and the
 * end of its rise returns it. A damage number runs on updates instead, in two stages that share
 * one timer: first it stays at an offset from its target, then it drifts and fades for a second
 * and hands itself back.
 */
#include "combat/feedback/floating_text.h"

#include "core/custom_colors.h"
#include "core/pool/object_pool.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

const PoolKey kFlowText{"FlowText"};
const PoolKey kDmgText{"DmgText"};
const Name kUpdateTag = "FlowText";

constexpr float kNumberScale = 0.02f;
constexpr float kNumberAlpha = 0.8f;
constexpr float kDriftSeconds = 1;
constexpr float kDriftSpeed = 1;

}  // namespace

void CustomText::OnCreate() {
  text = node->ChildAs<Text>(0);
  group = node->GetOrAdd<FadeGroup>();
}

void FlowText::Show(Vec2 position, Color color, std::string_view words, float seconds, float riseSpeed) {
  if (auto* label = TakePooled<FlowText>(kFlowText)) label->InitText(position, color, words, seconds, riseSpeed);
}

void FlowText::InitText(Vec2 position, Color color, std::string_view words, float seconds, float riseSpeed) {
  text->Set(words);
  text->color = color;
  group->alpha = 1;
  node->SetPosition(position);
  node->SetActive(true);
  TweenFade(group, 0, seconds);
  TweenMoveY(node, position.y + seconds * riseSpeed, seconds).Then({this, [this] { ReturnToPool(this); }});
}

REGISTER_CLASS(FlowText);

DmgText* DmgText::Take() { return TakePooled<DmgText>(kDmgText); }

void DmgText::InitText(int damage, Node* target, Vec2 fromTarget, bool crit, float followSeconds, float scale) {
  father = target;
  offset = fromTarget;
  text->Set("-" + std::to_string(damage));
  text->color = crit ? Colors::color_Gold : kWhite;
  group->alpha = kNumberAlpha;
  txt_flow_timer = 0;
  txt_flow_time = followSeconds;
  _flow = false;
  node->SetPosition(Place());

  // A number already showing is subscribed and scaled, and only starts its first stage over.
  if (std::exchange(IsActive, true)) return;
  node->SetScale(kNumberScale * scale);
  node->SetActive(true);
  StartUpdating(kUpdateTag, this);
}

void DmgText::Detach() {
  // Must come before `father` is cleared: it turns the offset from the target into a place in the
  // world.
  offset = Place();
  father = nullptr;
}

void DmgText::OnUpdate(float deltaTime) {
  txt_flow_timer += deltaTime;
  if (_flow) {
    offset.y += kDriftSpeed * deltaTime;
    // From 0.8 this reaches zero after 0.8 seconds, shortly before the stage ends.
    group->alpha = std::max(0.f, group->alpha - deltaTime / kDriftSeconds);
  }
  node->SetPosition(Place());
  if (txt_flow_timer < (_flow ? kDriftSeconds : txt_flow_time)) return;

  txt_flow_timer = 0;
  // The first expiry starts the drift, the second ends the label: 0.5 seconds of following make
  // about 1.5 in all.
  if (!std::exchange(_flow, true)) return;
  IsActive = false;
  StopUpdating(kUpdateTag, this);
  ObjectPool::Instance().CollectObjectButDonotClose(this);
}

Vec2 DmgText::Place() const { return father ? father->Position() + offset : offset; }

REGISTER_CLASS(DmgText);
