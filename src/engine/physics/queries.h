#pragma once

#include <span>

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

// Finds the running colliders on some layers that touch a shape. No query allocates.
//
// "Nearest" is by the distance from the shape's centre to the collider's, and of two equally near the one that has been
// running longer wins. An `All` query gives the part of the caller's buffer that it filled, nearest first; a buffer
// that is too small keeps the nearest.
//
//     std::array<Collider*, 50> buffer;
//     for (Collider* found : AllInCircle(center, radius, enemies, buffer)) Hit(found->node->Get<Enemy>());

using Colliders = std::span<Collider*>;

Collider* NearestAtPoint(Vec2 point, LayerMask layers);
Colliders AllAtPoint(Vec2 point, LayerMask layers, Colliders buffer);

Collider* NearestInCircle(Vec2 center, float radius, LayerMask layers);
Colliders AllInCircle(Vec2 center, float radius, LayerMask layers, Colliders buffer);

/// `size` is the whole width and height, before the box is turned counter-clockwise about its centre.
Collider* NearestInBox(Vec2 center, Vec2 size, float degrees, LayerMask layers);
Colliders AllInBox(Vec2 center, Vec2 size, float degrees, LayerMask layers, Colliders buffer);

/// Where a ray enters a collider. One that starts inside hits at its origin, with the normal against its direction.
struct RayHit {
  Collider* collider = nullptr;
  Vec2 point = kZero;
  Vec2 normal = kZero;
  float distance = 0;

  explicit operator bool() const { return collider != nullptr; }
};

using RayHits = std::span<RayHit>;

/// Hits come in their order along the ray. `direction` may have any length, and `length` may be infinite; with no
/// direction, only the origin is tested.
RayHit FirstOnRay(Vec2 origin, Vec2 direction, float length, LayerMask layers);
RayHits AllOnRay(Vec2 origin, Vec2 direction, float length, LayerMask layers, RayHits buffer);

RayHit FirstOnSegment(Vec2 from, Vec2 to, LayerMask layers);
RayHits AllOnSegment(Vec2 from, Vec2 to, LayerMask layers, RayHits buffer);
