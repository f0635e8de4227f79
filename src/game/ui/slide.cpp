/*
 * Moves a panel by tweening one axis of its box's offset from wherever it is now.
 */
#include "game/ui/slide.h"

#include "engine/scene/node.h"
#include "engine/ui/box.h"

namespace {

Tween Slide(Node* panel, int axis, float to, float seconds) {
  Box* box = panel->Get<Box>();
  // Both axes tween the same box, so a slide along one also stops a slide along the other.
  KillTweens(box);
  const auto get = [=] { return box->Offset()[axis]; };
  const auto set = [=](float value) {
    Vec2 offset = box->Offset();
    offset[axis] = value;
    box->SetOffset(offset);
  };
  return TweenProperty(box, get, set, to, seconds);
}

}  // namespace

Tween SlideToX(Node* panel, float x, float seconds) { return Slide(panel, 0, x, seconds); }

Tween SlideToY(Node* panel, float y, float seconds) { return Slide(panel, 1, y, seconds); }
