#include "engine/ui/world_canvas.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

WorldCanvas::WorldCanvas() {
  static const Name kLayer = "Labels";
  sortingLayer = kLayer;
  looseBounds_ = true;
}

void WorldCanvas::Draw(DrawList& list) const { branch_.Paint(list, node, false); }

bool WorldCanvas::Near(const Rect& /*area*/) const {
  // As the walk down the canvas tints it: a group faded to nothing stops the walk at once.
  const FadeGroup* group = branch_.RootGroup(node);
  return !group || !(Clamp01(group->alpha) <= 0);
}

int WorldCanvas::Page() const {
  const Graphic* first = branch_.FirstGraphic(node);
  return first ? first->Page() : -1;
}

REGISTER_CLASS(WorldCanvas);
