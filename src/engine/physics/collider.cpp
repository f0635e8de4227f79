/*
 * Keeps the physics world in step with each collider as it is enabled, disabled, moved or changed.
 * The setters store their value and then go through `OnMoved`, as a move of the node does. Each
 * kind of collider builds its world shape from the node's present transform.
 */
#include "engine/physics/collider.h"

#include "engine/assets/fields.h"
#include "engine/physics/physics_world.h"

void Collider::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(offset, solid);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void Collider::OnMoved() {
  // Without a slot there is no entry to update; the new value is simply stored.
  if (slot_ != ColliderGrid::kNone) PhysicsWorld::Current().Update(*this);
}

void Collider::SetSolid(bool value) {
  solid = value;
  OnMoved();
}

void Collider::SetOffset(Vec2 value) {
  offset = value;
  OnMoved();
}

Vec2 Collider::Center() const { return node->World().ToWorld(offset); }

void CircleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  FIELDS(radius);
  fields.Check(radius > 0, "radius", "must be above 0");
}

void CircleCollider::SetRadius(float value) {
  radius = value;
  OnMoved();
}

Shape CircleCollider::WorldShape() const {
  const Vec2 scale = node->WorldScale();
  // A mirrored node has a negative scale, hence the absolute values: a radius of 0.5 under (-2, 1)
  // becomes 1.
  return Shape::Circle(Center(), radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  FIELDS(size);
  fields.Check(size.x > 0 && size.y > 0, "size", "must be above 0");
}

void BoxCollider::SetSize(Vec2 value) {
  size = value;
  OnMoved();
}

Shape BoxCollider::WorldShape() const { return Shape::Box(Center(), size * node->WorldScale(), node->Right()); }

void Body::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(excludedLayers);
}

REGISTER_CLASS(CircleCollider);
REGISTER_CLASS(BoxCollider);
REGISTER_CLASS(Body);
