#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

struct Shape;

/// A shape that queries find on its node's layer for as long as it is running. It follows the node's place, turn and
/// scale at once. A node may carry many.
class Collider : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;

  /// The shape's centre in the node's own space.
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value);
  /// The same in the world.
  Vec2 Center() const;

  /// Without it the collider neither pushes nor is pushed. Queries find it either way.
  bool Solid() const { return solid; }
  void SetSolid(bool value);

 private:
  friend class PhysicsWorld;

  virtual Shape WorldShape() const = 0;

  Vec2 offset = kZero;
  bool solid = true;
  /// Its place in the physics world, while it is running.
  int grid_ = -1;
  int slot_ = -1;
};

/// Stays a circle under any scale: the larger of the two axes counts.
class CircleCollider final : public Collider {
 public:
  void Describe(Fields& fields) override;

  float Radius() const { return radius; }
  void SetRadius(float value);

 private:
  Shape WorldShape() const override;

  float radius = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  void Describe(Fields& fields) override;

  Vec2 Size() const { return size; }
  void SetSize(Vec2 value);

 private:
  Shape WorldShape() const override;

  Vec2 size = kOne;
};

/// While its node is on the crowd layer, each physics step pushes the node's solid circle away from the other bodies
/// and out of the colliders on the solid layers. It has no speed or mass: scripts move it by position.
class Body final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override { settledAt_.reset(); }

  /// The layers that it passes through.
  LayerMask excludedLayers;

 private:
  friend class Crowd;

  /// Where the last physics step left the circle.
  std::optional<Vec2> settledAt_;
};
