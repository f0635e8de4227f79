#include "engine/ui/world_canvas.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

WorldCanvas::WorldCanvas() {
  static const Name kLayer = "Labels";
  sortingLayer = kLayer;
  looseBounds_ = true;
  hasParts_ = true;
  boundless_ = true;
}

void WorldCanvas::Draw(DrawList& list) const { branch_.Paint(list, node, false); }

bool WorldCanvas::Near(const Rect& /*area*/) const {
  // As the walk down the canvas tints it: a group faded to nothing stops the walk at once.
  const FadeGroup* group = branch_.RootGroup(node);
  return !group || !(Clamp01(group->alpha) <= 0);
}

int WorldCanvas::Page() const { return branch_.FirstPage(node); }

REGISTER_CLASS(WorldCanvas);
