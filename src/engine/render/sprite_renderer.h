#pragma once

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/render/renderer.h"

/// Draws one sprite with its origin on the node, turned and scaled with it.
class SpriteRenderer final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) const override;
  DrawnArea Bounds() const override;
  std::optional<Vec2> NodeReach() const override;
  int Page() const override { return sprite_ ? sprite_->page : -1; }

  /// Null draws nothing.
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite);
  /// In the node's own units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Multiplies the drawing's size.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

  /// Multiplies the drawing's colours.
  Color color;
  /// Mirror the drawing, and `offset` with it, about the node.
  bool flipX = false;
  bool flipY = false;
  /// Adds light to what is behind it.
  bool additive = false;

  // These and the offset and size fit a drawing to a node whose place, scale and turn the scripts dictate.
  /// Degrees counter-clockwise.
  float angle = 0;
  /// Degrees a second of game time. Only the picture turns.
  float spin = 0;

 private:
  // These three bound the drawing, so a change goes through a setter that tells the stage.
  const Sprite* sprite_ = nullptr;
  Vec2 offset_ = kZero;
  Vec2 size_ = kOne;
};
