/*
 * Places the player on a start point when the game starts, then moves the camera after it once per
 * frame. Both axes are handled separately, and following_ decides whether the frame update may
 * move the camera. ResetPos clears that flag for the length of its glide, and CompletePos sets it
 * at once.
 */
#include "player/camera/follow_camera.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

constexpr float kSmallestGap = 0.01f;
constexpr float kResetSeconds = 0.1f;

}  // namespace

void FollowPalyer::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(offset, camera_lerp_spd, starPos, min_x, min_y, max_x, max_y);
  fields.Check(min_x <= max_x, "max_x", "must not be below min_x");
  fields.Check(min_y <= max_y, "max_y", "must not be below min_y");
}

void FollowPalyer::OnCreate() { Listen(Events::GameStarted, {this, &FollowPalyer::OnGameStart}); }

void FollowPalyer::OnGameStart() {
  const Vec2 start = starPos.empty() ? kZero : RandomOf(starPos)->Position();
  Rouge_Player* hero = GameMgr::Instance().player;
  hero->PlaceAt(start);
  player = hero->node;
  CompletePos(start + offset);
}

void FollowPalyer::OnAfterFrame() {
  if (!following_ || !player) return;
  const float share = camera_lerp_spd * Clock::Delta();
  const auto follow = [&](int axis, float low, float high) {
    const float now = node->Position()[axis];
    const float aim = player->Position()[axis];
    // The bounds apply to the player's position, not to the camera's, which also carries the
    // offset.
    const bool follows = aim >= low && aim <= high && std::abs(aim + offset[axis] - now) >= kSmallestGap;
    return follows ? Lerp(now, aim + offset[axis], share) : now;
  };
  node->SetPosition({follow(0, min_x, max_x), follow(1, min_y, max_y)});
}

void FollowPalyer::ResetPos(Vec2 place) {
  // Clamping needs each lower bound to be no greater than its upper one, which Describe checks.
  const Vec2 inside{std::clamp(place.x, min_x, max_x), std::clamp(place.y, min_y, max_y)};
  // Otherwise OnAfterFrame would pull against the tween.
  following_ = false;
  TweenMove(node, inside + offset, kResetSeconds).Then({this, [this] { following_ = true; }});
}

void FollowPalyer::CompletePos(Vec2 place) {
  node->SetPosition(place);
  following_ = true;
}

REGISTER_CLASS(FollowPalyer);
