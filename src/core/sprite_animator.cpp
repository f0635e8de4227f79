/*
 * Turns stepped time into frames of tagged sequences. Enabling resets the clocks, joins the update
 * loop and starts `startTag`; after that `OnUpdate` gathers time and `NextFrame` enters a frame,
 * runs what waits on it and shows the picture. A waiting action may change the sequence or disable
 * the object in the middle of a step, so both raise `frameChanges_`, and `EnterFrame` compares
 * that count before it goes on.
 */
#include "core/sprite_animator.h"

#include <algorithm>

#include "core/loop/timers.h"
#include "core/loop/update_loop.h"
#include "core/pool/object_pool.h"
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace {

const Name kUpdateTag = "SpritePlayer";
constexpr float kFrameSeconds = 0.1f;
constexpr int kRetryMs = 200;

}  // namespace

void SpirtInfo::Describe(Fields& fields) {
  FIELDS(tag, nexttag, sprites, loop, next, Die);
  fields.Check(!sprites.empty(), "sprites", "needs at least one frame");
}

void Spirate_player::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(sprits, startTag, LerpColor, startColor, endColor, LerpTime, RotateSelf, rotateSpd, spdMult);
  fields.Check(LerpTime > 0, "LerpTime", "must be above 0");
  fields.Check(Has(startTag), "startTag", "has no sequence");
  for (const SpirtInfo& info : sprits) {
    // `Find` gives the first sequence with a tag, so a later one with the same tag gets another's
    // address and fails here.
    fields.Check(info.sprites.empty() || Find(info.tag) == &info, "sprits", "has two sequences with one tag");
    fields.Check(!info.next || Has(info.nexttag), "sprits", "has a nexttag without a sequence");
  }
}

void Spirate_player::OnCreate() {
  image_ = node->Get<Image>();
  renderer_ = node->Get<SpriteRenderer>();
}

void Spirate_player::OnEnable() {
  if (Color* tint = Tint(); tint && LerpColor) *tint = startColor;
  rotatAngle = node->Rotation();
  colorTimer = 0;
  frameTimer = 0;
  if (ObjectUpdateMgr::IsInitialized()) {
    Active();
  } else {
    // Tried again only once; `Active` checks anew that the object still runs and has not joined
    // meanwhile.
    After(kRetryMs, {this, [this] { Active(); }});
  }
  // `Play` may have set frame 0 before enabling; from -1, `ChangeTag` really enters frame 0 and
  // runs what waits there.
  curFrame = -1;
  ChangeTag(startTag);
  Show(0);
}

void Spirate_player::OnDisable() {
  FrameEvent.clear();
  curFrame = -1;
  // Tells an `EnterFrame` whose action disabled the object to leave -1 in place.
  ++frameChanges_;
  // One cancel for each delayed death still pending, so that none strikes the object in its next
  // use.
  for (; pendingDeaths_ > 0; --pendingDeaths_) CancelTimer({this, &Spirate_player::SwitchToDie});
  if (std::exchange(registered_, false)) StopUpdating(kUpdateTag, this);
  // Emptied before the call, so an action that sets a new one does not lose it.
  std::exchange(OnDistoryAction, nullptr)();
}

void Spirate_player::Active() {
  if (registered_ || !Running() || !ObjectUpdateMgr::IsInitialized()) return;
  registered_ = true;
  StartUpdating(kUpdateTag, this);
}

void Spirate_player::Play(Vec2 position, float scale) {
  SetCurrentFrame(0);
  node->SetScale(scale);
  node->SetPosition(position);
  play = true;
  node->SetActive(true);
}

void Spirate_player::Active(Vec2 pos, float scale, int delay) {
  node->SetPosition(pos);
  node->SetScale(scale);
  node->SetActive(true);
  ChangeTag(startTag);
  play = true;
  if (delay <= 0) return;
  ++pendingDeaths_;
  After(delay, {this, &Spirate_player::SwitchToDie});
}

void Spirate_player::SwitchToDie() {
  --pendingDeaths_;
  ChangeTag(SpriteType::Die);
}

void Spirate_player::Die() { ReturnToPool(this); }

// A sequence without frames counts as missing, which lets callers clamp an index to the last frame
// without checking for an empty list.
const SpirtInfo* Spirate_player::Find(SpriteType tag) const {
  const auto found = std::ranges::find(sprits, tag, &SpirtInfo::tag);
  return found == sprits.end() || found->sprites.empty() ? nullptr : &*found;
}

const Sprite* Spirate_player::GetSprite(SpriteType spriteType, int index) const {
  const SpirtInfo* info = Find(spriteType);
  return info ? info->sprites[std::clamp(index, 0, Count(info->sprites) - 1)] : nullptr;
}

void Spirate_player::ChangeTag(SpriteType tag) {
  if (!Has(tag)) return LogError("{0} has no {1} sequence", node->name.Text(), EnumName(tag));
  if (std::exchange(curtag, tag) != tag && tag == SpriteType::Die) Show(0);
  // Needed even when frame 0 is already current and the next call does nothing. If an action on
  // the way from frame 0 to 1 changes the tag, this count alone stops `EnterFrame` from setting
  // frame 1 in the new sequence.
  ++frameChanges_;
  SetCurrentFrame(0);
}

void Spirate_player::SetCurrentFrame(int frame) {
  if (frame != curFrame) EnterFrame(frame);
}

bool Spirate_player::EnterFrame(int frame) {
  // The actions run before `curFrame` is set, so they still read the previous frame.
  const unsigned change = ++frameChanges_;
  if (!FrameEvent.empty()) RunFrameEvents(frame);
  if (change != frameChanges_) return false;
  curFrame = frame;
  return true;
}

void Spirate_player::AddFrameEvent(int frame, Handler<> action) {
  const SpirtInfo* info = Find(curtag);
  FrameEvent.push_back({std::clamp(frame, 0, info ? Count(info->sprites) - 1 : 0), std::move(action)});
}

void Spirate_player::RunFrameEvents(int frame) {
  // Due actions are taken out of the list before the first one runs, since an action may add to
  // `FrameEvent` or clear it.
  std::vector<Handler<>> due;
  std::erase_if(FrameEvent, [&](const WaitingAction& waiting) {
    if (waiting.frame == frame) due.push_back(waiting.action);
    return waiting.frame == frame;
  });
  for (const Handler<>& action : due) action();
}

void Spirate_player::SetFlip(bool value) {
  // The image is mirrored by negating its scale, so a repeated value must stop here or it would
  // turn the picture back.
  if (std::exchange(flip, value) == value) return;
  if (image_) {
    node->SetScale(node->Scale() * Vec2(-1, 1));
  } else if (renderer_) {
    renderer_->flipX = value;
  }
}

void Spirate_player::OnUpdate(float deltaTime) {
  if (LerpColor) BlendColor(deltaTime);
  if (RotateSelf) Spin(deltaTime);
  if (!play) return;
  // With `spdMult` 2 and steps of 0.02 s, the timer reads 0.04, 0.08, 0.12: the third step turns
  // the frame and carries 0.02 over. A step turns at most one frame, however long it is.
  frameTimer += spdMult * deltaTime;
  if (frameTimer < kFrameSeconds) return;
  frameTimer -= kFrameSeconds;
  NextFrame();
}

void Spirate_player::NextFrame() {
  const SpirtInfo* info = Find(curtag);
  // The frame past the end is entered too: of four frames, 3 stays up for its full time, and
  // entering 4 decides what follows.
  if (!info || !EnterFrame(curFrame + 1)) return;
  if (curFrame < Count(info->sprites)) {
    Show(curFrame);
  } else if (info->next && !info->loop) {
    ChangeTag(info->nexttag);
  } else if (info->Die) {
    Die();
  } else if (info->loop && EnterFrame(0)) {
    Show(0);
  }
}

void Spirate_player::Show(int frame) {
  const Sprite* sprite = GetSprite(curtag, frame);
  if (!sprite) return;
  if (image_) {
    image_->sprite = sprite;
  } else if (renderer_) {
    renderer_->SetSprite(sprite);
  }
}

Color* Spirate_player::Tint() const {
  if (image_) return &image_->color;
  return renderer_ ? &renderer_->color : nullptr;
}

void Spirate_player::BlendColor(float deltaTime) {
  colorTimer += deltaTime;
  if (colorTimer > LerpTime) {
    colorTimer -= LerpTime;
    colorReturn = !colorReturn;
  }
  // The blend starts from the present tint, not from the other end, so it eases in: a share of 0.5
  // halves whatever gap is left.
  const Color target = colorReturn && !image_ ? startColor : endColor;
  if (Color* tint = Tint()) *tint = Lerp(*tint, target, Share(colorTimer, LerpTime));
}

void Spirate_player::Spin(float deltaTime) {
  rotatAngle += rotateSpd * deltaTime;
  if (rotatAngle >= 360) rotatAngle -= 360;
  node->SetRotation(rotatAngle);
}

REGISTER_CLASS(Spirate_player);
