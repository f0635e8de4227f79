#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// Carries its node round another on an ellipse, larger in front and smaller behind. The game's clock gives the phase.
class EllipticalSurroundMovement final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

  void Reset() { angle = 0; }
  void ResetPos() { angle = startOffAngle; }

  /// The node that it circles, and the centre's offset from it.
  Node* player = nullptr;
  Vec2 off = kZero;
  /// The half axes, across and up.
  float a = 4, b = 2;
  /// Turns the whole ellipse, in degrees clockwise.
  float Angle = 0;
  // In radians.
  float speed = 2;
  float startOffAngle = 0;
  float angle = 0;
  // The scale at the sides is their product.
  float sizeMultiplier = 1;
  float spscaleMultipiler = 1;
};
