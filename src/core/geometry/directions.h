#pragma once

#include "engine/base/math.h"

class Node;

/// The steps to a cell's eight neighbours.
namespace StaticDirection {

inline constexpr Vec2i LUp{-1, 1}, Up{0, 1}, RUp{1, 1};
inline constexpr Vec2i Left{-1, 0}, Right{1, 0};
inline constexpr Vec2i LDown{-1, -1}, Down{0, -1}, RDown{1, -1};

}  // namespace StaticDirection

// Angles are degrees. Directions turn clockwise here, while a node's rotation and `GetAngle` run counter-clockwise.
namespace StaticFunc {

/// Clockwise: up turned by 90 is right.
Vec2 RotateAround(Vec2 dir, float angle);
/// 0 is up and 90 is right.
Vec2 GetDir(float angle);
Vec2 GetRandomDir();
/// Counter-clockwise, in (0, 360]. Equal directions, or a zero vector, give 360.
float GetAngle(Vec2 from, Vec2 to);
/// The node rotation that points its y axis along `dir`, plus `offangle`; with 90, its x axis.
float Euler(Vec2 dir, float offangle);
/// Up, turned clockwise by a node's rotation.
Vec2 Vector(float rotation);
/// Points the node's x axis along `dir` turned by `offAngle`.
void Changefoward(Node* tr, Vec2 dir, float offAngle = 0);
void LookAt(Node* tr, Vec2 Pos, float offAngle = 0);

/// One of `maxCount` directions spread evenly round the circle. An `offAngle` below 1 starts straight up.
Vec2 GetCircleDir(int index, int maxCount, float offAngle = 0);
Vec2 GetCircleDir(Vec2 baseDir, int index, int maxCount);
/// One of a fan of directions `offangle` apart, counted from its middle outward.
Vec2 GetScatterDir(Vec2 baseDir, int index, int maxCount, float offangle);
/// The start of one of a row of lanes `off` apart, counted in the same way.
Vec2 GetParallelPos(Vec2 basePos, Vec2 baseDir, int index, int maxCount, float off);

inline float GetUnSqurtDistance(Vec2 pos1, Vec2 pos2) { return LengthSquared(pos1 - pos2); }
Vec2 GetRandomPos(Vec2 centerPoint, float minDis, float maxDis);

}  // namespace StaticFunc
