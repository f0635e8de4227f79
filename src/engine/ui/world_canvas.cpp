#include "engine/ui/world_canvas.h"

#include "engine/scene/node.h"
#include "engine/ui/brush.h"
#include "engine/ui/graphic.h"

WorldCanvas::WorldCanvas() {
  static const Name kLayer = "Labels";
  sortingLayer = kLayer;
}

void WorldCanvas::Draw(DrawList& list) const { PaintCanvas(list, node, false); }

int WorldCanvas::Page() const {
  const Graphic* first = node->GetInChildren<Graphic>();
  return first ? first->Page() : -1;
}

REGISTER_CLASS(WorldCanvas);
