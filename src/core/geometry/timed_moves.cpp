/*
 * Moves nodes over time by hooking a step function into a tween. The throws use the tween only for
 * its lifetime and work out positions from a timer of their own, while the grid move takes its
 * positions from the tween. The two throws differ only in the frame clock that they pass on.
 */
#include "core/geometry/timed_moves.h"

#include "core/geometry/directions.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace StaticFunc {
namespace {

Tween ThrowAlongCurve(Node* target, Vec2 control, Vec2 end, float duration, bool faceTravel, int spin,
                      float (*frameSeconds)()) {
  const auto step = [=, start = target->Position(), timer = 0.f]() mutable {
    timer += frameSeconds();
    const Vec2 next = Bezier2(start, control, end, timer);
    if (spin != 0) {
      target->Rotate(timer * spin);
    } else if (faceTravel) {
      // The travel direction runs from the old position to `next`, so this has to come before
      // SetPosition.
      target->SetRotation(Euler(Normalized(next - target->Position()), 90));
    }
    target->SetPosition(next);
  };
  return StartTween(target, duration).OnStep({target, step});
}

}  // namespace

Vec2 Bezier2(Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  // `t` is not clamped: past 1, `rest` turns negative and the curve runs on beyond `p3`. Points 0,
  // 1 and 2 on a line give 4 at t = 2.
  const float rest = 1 - t;
  return rest * rest * p1 + 2 * t * rest * p2 + t * t * p3;
}

Vec2 Bezier3(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float t) {
  return LerpUnclamped(Bezier2(p1, p2, p3, t), Bezier2(p2, p3, p4, t), t);
}

Tween DoBezierMove(Node* target, Vec2 centerValue, Vec2 endValue, float duration, bool changeForward, int rotatSpd,
                   bool /*snapping*/) {
  return ThrowAlongCurve(target, centerValue, endValue, duration, changeForward, rotatSpd, &Clock::Delta);
}

Tween DoBezierMoveUpdate(Node* target, Vec2 centerValue, Vec2 endValue, float duration, bool changeForward,
                         int rotatSpd, bool /*snapping*/) {
  return ThrowAlongCurve(target, centerValue, endValue, duration, changeForward, rotatSpd, &Clock::RealDelta);
}

Tween DOGridMove(Node* target, Handler<> invokeAction, Vec2 endValue, float duration, float repeatTime, bool snapping) {
  const auto step = [=, timer = 0.f](Vec2 position) mutable {
    target->SetPosition(snapping ? Vec2(Round(position.x), Round(position.y)) : position);
    if (repeatTime <= 0) return;
    timer += Clock::Delta();
    if (timer < repeatTime) return;
    // Subtracting keeps the remainder: with a `repeatTime` of 0.5, a timer at 0.6 leaves 0.1
    // towards the next call. After a long frame the backlog is worked off one call per frame.
    timer -= repeatTime;
    invokeAction();
  };
  return TweenProperty(
      target, [target] { return target->Position(); }, step, endValue, duration);
}

}  // namespace StaticFunc
