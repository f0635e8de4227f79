/*
 * Queues notices and shows them one at a time as a growing stack. AddText starts the chain if it
 * is idle, and the end of each slide calls NextText again until the queue is empty. Then OnFrame
 * counts down and sends the whole stack away.
 */
#include "game/hud/flow_up_text.h"

#include <utility>

#include "core/pool/object_pool.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace {

const PoolKey kNotice{"StatUpText", "UI"};

constexpr float kShownX = -300;
constexpr float kLineHeight = 50;
constexpr float kSlideSeconds = 0.25f;
constexpr float kStaySeconds = 0.5f;
constexpr float kLeaveHeight = 200;
constexpr float kLeaveSeconds = 0.5f;

}  // namespace

void FlowUpTextMgr::AddText(std::string_view text) {
  Text* notice = TakePooled<Text>(kNotice);
  notice->Set(text);
  notice->node->SetParent(node, Keep::Local);
  // A pooled notice still lies where its last use left it.
  notice->node->SetLocalPosition(kZero);
  notice->node->SetActive(true);
  textQueue.push_back(notice);
  if (!sliding_) NextText();
}

void FlowUpTextMgr::NextText() {
  // Set anew at every step, so the stay is counted from the end of the last slide.
  timer = kStaySeconds;
  sliding_ = !textQueue.empty();
  if (!sliding_) return;

  const int stacked = Count(FadeText);
  for (int i = 0; i < stacked; ++i) {
    // With two notices shown, the older moves to 100 and the newer to 50, which leaves the bottom
    // line free for the next.
    TweenLocalMoveY(FadeText[i]->node, (stacked - i) * kLineHeight, kSlideSeconds).RealTime();
  }
  FadeText.push_back(textQueue.front());
  textQueue.pop_front();
  TweenLocalMoveX(FadeText.back()->node, kShownX, kSlideSeconds).RealTime().Then({this, &FlowUpTextMgr::NextText});
}

void FlowUpTextMgr::OnFrame() {
  if (sliding_ || FadeText.empty()) return;
  timer -= Clock::RealDelta();
  if (timer <= 0) RemoveAllText();
}

void FlowUpTextMgr::RemoveAllText() {
  // The list is emptied first, so a notice that arrives during the exit starts a new stack.
  for (Text* notice : std::exchange(FadeText, {})) {
    TweenLocalMoveY(notice->node, notice->node->LocalPosition().y + kLeaveHeight, kLeaveSeconds)
        .RealTime()
        .Then({notice, [notice] { ReturnToPool(notice); }});
  }
}

REGISTER_CLASS(FlowUpTextMgr);
