/*
 * Keeps the enabled canvases in one shared list, sorted by `order` as each is enabled, so that
 * whoever reads `All` backwards meets the front one first. Painting is left to the canvas's own
 * `Branch`.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/base/service.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box.h"

namespace {

struct RunningCanvases {
  std::vector<Canvas*> backToFront;
};

}  // namespace

void Canvas::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(order);
  if (!node->Get<Box>()) node->SetPosition(kCanvas.Centre());
}

void Canvas::OnEnable() {
  std::vector<Canvas*>& all = Service<RunningCanvases>().backToFront;
  // The upper bound puts a canvas after its equals: among orders 0, 1, 1, 2 a new 1 lands at index
  // 3.
  all.insert(std::ranges::upper_bound(all, order, {}, &Canvas::order), this);
}

void Canvas::OnDisable() { std::erase(Service<RunningCanvases>().backToFront, this); }

const std::vector<Canvas*>& Canvas::All() { return Service<RunningCanvases>().backToFront; }

void Canvas::Paint(DrawList& list) const { branch_.Paint(list, node, true); }

void FadeGroup::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(alpha, blocks);
}

REGISTER_CLASS(Canvas);
REGISTER_CLASS(FadeGroup);
REGISTER_CLASS(Clipper);
