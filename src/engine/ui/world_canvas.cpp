#include "engine/ui/world_canvas.h"

#include "engine/scene/node.h"
#include "engine/ui/brush.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/parts.h"

namespace {

/// `GetInChildren<Graphic>`, from the parts that the walk finds anyway.
const Graphic* FirstGraphic(const Node* node) {
  const Graphic* found = PartsOf(node).graphic;
  for (std::size_t i = 0; !found && i < node->Children().size(); ++i) found = FirstGraphic(node->Children()[i]);
  return found;
}

}  // namespace

WorldCanvas::WorldCanvas() {
  static const Name kLayer = "Labels";
  sortingLayer = kLayer;
  looseBounds_ = true;
}

void WorldCanvas::Draw(DrawList& list) const { PaintCanvas(list, node, false); }

bool WorldCanvas::Near(const Rect& /*area*/) const {
  // As the walk down the canvas tints it: a group faded to nothing stops the walk at once.
  const FadeGroup* group = PartsOf(node).group;
  return !group || !(Clamp01(group->alpha) <= 0);
}

int WorldCanvas::Page() const {
  const Graphic* first = FirstGraphic(node);
  return first ? first->Page() : -1;
}

REGISTER_CLASS(WorldCanvas);
