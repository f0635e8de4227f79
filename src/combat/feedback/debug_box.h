#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// A pooled red outline, to see a hit box while working on it.
class DrawBox final : public Component {
 public:
  void Active(Vec2 center, Vec2 size, float degrees, float seconds = 1);
};
