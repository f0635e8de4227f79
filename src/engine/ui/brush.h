#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

/// What a walk down the interface hands to each graphic.
struct Brush {
  DrawList& list;
  const Node* node = nullptr;
  /// In the node's own space.
  Rect area;
  /// From the fade groups and controls above.
  Color tint;
  /// Under a hovered control.
  bool lit = false;
  bool onScreen = false;

  /// Whether any of that part of the node's own space can be seen.
  bool Shows(const Rect& part) const;
  /// `texels.min` is the texel at the bottom left of `part`.
  void Quad(int page, const Rect& part, const Rect& texels, Color color, Blend blend = Blend::Normal) const;
  /// Many, each in its own colour times the tint.
  void Quads(std::span<const DrawList::Upright> quads) const { list.AddQuads(quads, node->World(), tint); }
};

/// Draws a canvas's node and its active descendants, apart from those on canvases of their own.
void PaintCanvas(DrawList& list, const Node* root, bool onScreen);
