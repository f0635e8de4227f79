/*
 * Places the node on its ellipse from the clock alone, without adding up steps, so orbiters with
 * equal speeds keep their spacing whenever they were enabled. Start angles of 0 and pi, for
 * example, stay opposite.
 */
#include "combat/projectiles/elliptical_orbit.h"

#include "core/geometry/directions.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace {

/// The share by which it is larger at the bottom of the ellipse, and smaller at the top.
constexpr float kPerspective = 0.5f;

}  // namespace

void EllipticalSurroundMovement::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(a, b, speed, sizeMultiplier, spscaleMultipiler, startOffAngle, off, Angle);
  fields.Check(b != 0, "b", "must not be 0");
}

void EllipticalSurroundMovement::OnEnable() { node->SetScale(sizeMultiplier * spscaleMultipiler); }

void EllipticalSurroundMovement::OnFrame() {
  // Once the circled node is gone, this one stays where it was.
  if (!Alive(player)) return;
  angle = static_cast<float>(std::fmod(startOffAngle + Clock::Now() * speed, 2 * std::numbers::pi));
  const Vec2 offset = StaticFunc::RotateAround({a * std::cos(angle), b * std::sin(angle)}, Angle);
  node->SetPosition(player->Position() + off + offset);
  // With Angle at 0 and a base scale of 1, the size runs from 1.5 at the bottom through 1 at the
  // sides to 0.5 at the top.
  node->SetScale(sizeMultiplier * spscaleMultipiler * (1 - kPerspective * Share(offset.y, b)));
}

REGISTER_CLASS(EllipticalSurroundMovement);
