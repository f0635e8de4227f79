#pragma once

#include "engine/base/math.h"
#include "engine/base/numbers.h"

/// A node's place in the world: scale, then turn, then move. Nothing is ever sheared.
struct Transform {
  Vec2 position = kZero;
  Vec2 scale = kOne;
  /// Degrees counter-clockwise, and the same as a unit vector.
  float rotation = 0;
  Vec2 right = kRight;

  bool Mirrored() const { return (scale.x < 0) != (scale.y < 0); }

  Vec2 ToWorld(Vec2 local) const { return position + Turned(local * scale, right); }

  /// An axis that is scaled to nothing gives 0.
  Vec2 ToLocal(Vec2 world) const {
    const Vec2 unturned = Turned(world - position, {right.x, -right.y});
    return {Share(unturned.x, scale.x), Share(unturned.y, scale.y)};
  }
};
