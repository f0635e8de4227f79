#pragma once

#include "core/geometry/layers.h"
#include "engine/physics/queries.h"

// The engine's queries on the game's layers. The plural forms give the part of the caller's buffer that they filled,
// nearest first; the singular ones give the nearest, or nothing.
//
//     std::array<Collider*, 50> buffer;
//     for (Collider* enemy : StaticFunc::GetEnemiesAroundPoint(center, radius, buffer)) ...
namespace StaticFunc {

Colliders GetEnemiesAroundPoint(Vec2 point, float radius, Colliders col);
Collider* GetEnemyAroundPoint(Vec2 point, float radius);

/// Along a ray of length `radius`.
RayHits GetEnemiesAroundPoint(Vec2 point, Vec2 dir, float radius, RayHits col);
RayHit GetEnemyAroundPoint(Vec2 point, Vec2 dir, float radius);
RayHits GetEnemiesInLine(Vec2 point, Vec2 endpoint, RayHits col);
RayHit GetEnemyInLine(Vec2 point1, Vec2 point2);
RayHit IsPlayerInRayHit(Vec2 startPos, Vec2 dir, float lenth);

/// The box lies along `dir` and covers only the middle half of the way from start to end.
Colliders GetEnemiesInBox(Vec2 startPos, Vec2 endPos, float width, Vec2 dir, Colliders col);
/// Enemies in a box that is turned counter-clockwise.
Colliders GetBoxCollider(Vec2 centerPos, Vec2 size, Colliders coll, float angle = 0);
bool GetEnemyInBoxCollider(Vec2 centerPos, Vec2 size, float angle = 0);
bool GetPlayerInBoxCollider(Vec2 centerPos, Vec2 size, float angle = 0);

/// Pick-ups that lie still, and those that are on their way to the player.
Colliders GetCollections(Vec2 point, float radius, Colliders col);
Colliders GetCollectableCollections(Vec2 point, float radius, Colliders col);
/// Enemies, their projectiles and moving pick-ups.
Colliders GetColliderables(Vec2 point, float radius, Colliders col);
Colliders GetEProjs(Vec2 point, float radius, Colliders col);
Colliders GetEnemiesAndProjs(Vec2 point, float radius, Colliders col);
Collider* GetEnemyProj(Vec2 point, float radius);

}  // namespace StaticFunc
