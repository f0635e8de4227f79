/*
 * Binds the engine's shape queries to fixed layer masks, so that callers name a target and not a
 * layer. The functions hold no state: they pass on the shape and the caller's buffer, and a plural
 * result is a part of that buffer. The buffer must therefore outlive the result, and its length
 * caps how many hits one call can report.
 */
#include "core/geometry/layer_queries.h"

#include "core/geometry/directions.h"

namespace StaticFunc {
namespace {

constexpr LayerMask kStillPickups = LayerMask::Of(Defult_Layer::Layer_Collections);
constexpr LayerMask kMovingPickups = LayerMask::Of(Defult_Layer::Layer_MoveCollection);

}  // namespace

Colliders GetEnemiesAroundPoint(Vec2 point, float radius, Colliders col) {
  return AllInCircle(point, radius, kEnemyMask, col);
}

Collider* GetEnemyAroundPoint(Vec2 point, float radius) { return NearestInCircle(point, radius, kEnemyMask); }

// The extra direction selects this overload, which follows a ray; the one without it searches a
// circle.
RayHits GetEnemiesAroundPoint(Vec2 point, Vec2 dir, float radius, RayHits col) {
  return AllOnRay(point, dir, radius, kEnemyMask, col);
}

RayHit GetEnemyAroundPoint(Vec2 point, Vec2 dir, float radius) { return FirstOnRay(point, dir, radius, kEnemyMask); }

RayHits GetEnemiesInLine(Vec2 point, Vec2 endpoint, RayHits col) {
  return AllOnSegment(point, endpoint, kEnemyMask, col);
}

RayHit GetEnemyInLine(Vec2 point1, Vec2 point2) { return FirstOnSegment(point1, point2, kEnemyMask); }

RayHit IsPlayerInRayHit(Vec2 startPos, Vec2 dir, float lenth) { return FirstOnRay(startPos, dir, lenth, kPlayerMask); }

Colliders GetEnemiesInBox(Vec2 startPos, Vec2 endPos, float width, Vec2 dir, Colliders col) {
  // Start (0, 0) and end (0, 8) give the middle (0, 4) and a height of 4, so with `dir` up the box
  // runs from y 2 to y 6. `dir` alone sets the turn; it is not derived from the two points.
  const Vec2 middle = (startPos + endPos) / 2.f;
  return GetBoxCollider(middle, {width, Distance(middle, endPos)}, col, GetAngle(kUp, dir));
}

Colliders GetBoxCollider(Vec2 centerPos, Vec2 size, Colliders coll, float angle) {
  return AllInBox(centerPos, size, angle, kEnemyMask, coll);
}

bool GetEnemyInBoxCollider(Vec2 centerPos, Vec2 size, float angle) {
  return NearestInBox(centerPos, size, angle, kEnemyMask) != nullptr;
}

bool GetPlayerInBoxCollider(Vec2 centerPos, Vec2 size, float angle) {
  return NearestInBox(centerPos, size, angle, kPlayerMask) != nullptr;
}

Colliders GetCollections(Vec2 point, float radius, Colliders col) {
  return AllInCircle(point, radius, kStillPickups, col);
}

Colliders GetCollectableCollections(Vec2 point, float radius, Colliders col) {
  return AllInCircle(point, radius, kMovingPickups, col);
}

Colliders GetColliderables(Vec2 point, float radius, Colliders col) {
  // One query over the joined masks lets the three kinds share the buffer and a single
  // nearest-first order.
  return AllInCircle(point, radius, kEnemyMask | kEnemyProjMask | kMovingPickups, col);
}

Colliders GetEProjs(Vec2 point, float radius, Colliders col) { return AllInCircle(point, radius, kEnemyProjMask, col); }

Colliders GetEnemiesAndProjs(Vec2 point, float radius, Colliders col) {
  return AllInCircle(point, radius, kEnemyMask | kEnemyProjMask, col);
}

Collider* GetEnemyProj(Vec2 point, float radius) { return NearestInCircle(point, radius, kEnemyProjMask); }

}  // namespace StaticFunc
