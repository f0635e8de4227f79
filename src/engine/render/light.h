#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

/// Lights add up, to at most full daylight, and multiply the `litLayers` of content/engine.yaml. A scene without an
/// `AmbientLight` is in full daylight.
class Light : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  Color color;
  /// Multiplies the colour.
  float intensity = 1;
};

/// Reaches everywhere.
class AmbientLight final : public Light {};

/// A pool of light about the node.
class PointLight final : public Light {
 public:
  void Describe(Fields& fields) override;

  /// Full strength within the inner radius, and none beyond the outer. In world units, whatever the node's scale.
  float innerRadius = 1;
  float outerRadius = 4;
};
