#pragma once

#include "engine/tween/tween.h"

namespace StaticFunc {

Vec2 Bezier2(Vec2 p1, Vec2 p2, Vec2 p3, float t);
Vec2 Bezier3(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float t);

/// Throws the node along a curve whose parameter is the seconds gone by: it passes `endValue` after one second,
/// whatever the duration. It spins ever faster with a `rotatSpd`, or else with `changeForward` faces its travel.
/// The curve alone places the node, so `snapping`, which rounds a tween's own value, does not show.
Tween DoBezierMove(Node* target, Vec2 centerValue, Vec2 endValue, float duration, bool changeForward = false,
                   int rotatSpd = 0, bool snapping = false);
/// The same, counting real time. It moves during a pause only if the caller also makes the tween `RealTime`.
Tween DoBezierMoveUpdate(Node* target, Vec2 centerValue, Vec2 endValue, float duration, bool changeForward = false,
                         int rotatSpd = 0, bool snapping = false);

/// A straight move that calls `invokeAction` every `repeatTime` seconds, but at most once a frame.
Tween DOGridMove(Node* target, Handler<> invokeAction, Vec2 endValue, float duration, float repeatTime,
                 bool snapping = false);

}  // namespace StaticFunc
