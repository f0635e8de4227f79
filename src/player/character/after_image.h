#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

struct Sprite;

/// A pooled picture of the player that a dash leaves behind.
class CharacterShadow final : public Component {
 public:
  /// Shows it where it is, fades it over `time` seconds and returns it to the pool.
  void Init(const Sprite* sprite, Color color, Color endColor, float time, bool flipX);
};
