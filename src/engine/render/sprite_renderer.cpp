#include "engine/render/sprite_renderer.h"

#include <glm/common.hpp>

#include "engine/assets/fields.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  FIELDS(sprite, color, flipX, flipY, additive, offset, size, angle, spin);
}

bool SpriteRenderer::Touches(const Rect& area) const {
  if (!sprite) return false;
  // Far enough for any turn, flip and origin.
  const Vec2 corner = sprite->size * size * (glm::abs(sprite->origin - 0.5f) + 0.5f);
  const Vec2 extent = (glm::abs(corner) + glm::abs(offset)) * glm::abs(node->WorldScale());
  return area.Grown(extent.x + extent.y).Contains(node->Position());
}

void SpriteRenderer::Draw(DrawList& list) const {
  Transform at = node->World();
  at.scale *= Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
  at.position = at.ToWorld(offset);
  if (angle != 0 || spin != 0) {
    const auto turn = static_cast<float>(std::fmod(angle + spin * Clock::Now(), 360));
    at.right = Rotated(at.right, at.Mirrored() ? -turn : turn);
  }
  at.scale *= size;
  list.AddSprite(*sprite, at, color, additive ? Blend::Additive : Blend::Normal);
}

REGISTER_CLASS(SpriteRenderer);
