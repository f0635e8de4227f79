#pragma once

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/render/renderer.h"

/// Draws one sprite with its origin on the node, turned and scaled with it.
class SpriteRenderer final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) const override;
  bool Touches(const Rect& area) const override;
  int Page() const override { return sprite ? sprite->page : -1; }

  /// Null draws nothing.
  const Sprite* sprite = nullptr;
  /// Multiplies the drawing's colours.
  Color color;
  /// Mirror the drawing, and `offset` with it, about the node.
  bool flipX = false;
  bool flipY = false;
  /// Adds light to what is behind it.
  bool additive = false;

  // These fit a drawing to a node whose place, scale and turn the scripts dictate.
  /// In the node's own units.
  Vec2 offset = kZero;
  /// Multiplies the drawing's size.
  Vec2 size = kOne;
  /// Degrees counter-clockwise.
  float angle = 0;
  /// Degrees a second of game time. Only the picture turns.
  float spin = 0;
};
