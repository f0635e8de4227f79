/*
 * Shows a rotated rectangle in the world as a line for a set time, and then returns it to the
 * pool.
 */
#include "combat/feedback/debug_box.h"

#include "core/loop/timers.h"
#include "core/pool/object_pool.h"
#include "engine/render/line_renderer.h"

void DrawBox::Active(Vec2 center, Vec2 size, float degrees, float seconds) {
  LineRenderer* outline = node->GetOrAdd<LineRenderer>();
  outline->SetColor(Color::Hex(0xFF0000));
  std::vector<Vec2> points;
  // The first corner comes again at the end to close the outline.
  for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1)}) {
    points.push_back(center + Rotated(corner * size / 2.f, degrees));
  }
  outline->SetPoints(std::move(points));
  node->SetActive(true);
  After(Cut(seconds * 1000), {this, [this] { ReturnToPool(this); }});
}

REGISTER_CLASS(DrawBox);
