/*
 * Places one sprite by its node's transform and tells the stage when a value that its bounds
 * depend on changes. The reach found from sprite, size and offset feeds the bounds, while flips
 * and turns are applied only as it is drawn.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/common.hpp>

#include "engine/assets/fields.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("sprite", sprite_);
  FIELDS(color, flipX, flipY, additive);
  fields("offset", offset_);
  fields("size", size_);
  FIELDS(angle, spin);
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  Changed();
}

void SpriteRenderer::SetOffset(Vec2 offset) {
  offset_ = offset;
  Changed();
}

void SpriteRenderer::SetSize(Vec2 size) {
  size_ = size;
  Changed();
}

DrawnArea SpriteRenderer::Bounds() const {
  const std::optional<Vec2> reach = NodeReach();
  return reach ? AroundNode(*node, *reach) : DrawnArea{};
}

// Per axis, a centred origin (0.5) reaches half the size, and one at an edge (0 or 1) all of it.
std::optional<Vec2> SpriteRenderer::NodeReach() const {
  if (!sprite_) return std::nullopt;
  // Far enough for any turn, flip and origin.
  const Vec2 corner = sprite_->size * size_ * (glm::abs(sprite_->origin - 0.5f) + 0.5f);
  return glm::abs(corner) + glm::abs(offset_);
}

void SpriteRenderer::Draw(DrawList& list) const {
  Transform at = node->World();
  at.scale *= Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
  // After the flip, so the offset is mirrored too, and before the turn, which leaves it alone.
  at.position = at.ToWorld(offset_);
  if (angle != 0 || spin != 0) {
    const auto turn = static_cast<float>(std::fmod(angle + spin * Clock::Now(), 360));
    at.right = Rotated(at.right, at.Mirrored() ? -turn : turn);
  }
  // Last, so that the size does not stretch the offset.
  at.scale *= size_;
  list.AddSprite(*sprite_, at, color, additive ? Blend::Additive : Blend::Normal);
}

REGISTER_CLASS(SpriteRenderer);
