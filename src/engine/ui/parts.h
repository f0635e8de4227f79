#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphic.h"

/// What a walk down the interface asks each node for, as `Node::Get` gives it.
struct UiParts {
  const Graphic* graphic;
  const Box* box;
  const FadeGroup* group;
  const Clipper* clipper;
  const Control* control;
  /// A `WorldCanvas` is one, so a node without a renderer has no world canvas either.
  const Renderer* renderer;
  const Canvas* canvas;
};

/// Found together once, until the node's components change; after that one read of the node.
inline UiParts PartsOf(const Node* node) {
  const auto [graphic, box, group, clipper, control, renderer, canvas] =
      node->GetEach<Graphic, Box, FadeGroup, Clipper, Control, Renderer, Canvas>();
  return {graphic, box, group, clipper, control, renderer, canvas};
}
