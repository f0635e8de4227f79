#pragma once

#include "combat/model/damage_info.h"
#include "engine/scene/component.h"

class LineRenderer;

struct Sweep {
  Vec2 center = kZero;
  float length = 0;
  DmgInfoPtr dmg{};
  /// Degrees clockwise from up, and degrees a second.
  float angle = 0;
  float rotatSpd = 360;
  float seconds = 1;
};

/// Swings its node's line round a point, hitting all on it fifty times a second, and then gives the node up to the
/// pool.
///
///     line->node->GetOrAdd<RotateLaser>()->Init({.center = muzzle, .length = 6, .dmg = record});
class RotateLaser final : public Component {
 public:
  void Init(const Sweep& sweep);

 private:
  void Rotate();
  Vec2 End() const;

  Sweep sweep_;
  LineRenderer* render = nullptr;
  float timer = 0;
};
