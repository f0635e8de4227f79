#pragma once

#include <string_view>

#include "core/geometry/directions.h"
#include "core/geometry/layer_queries.h"
#include "core/geometry/timed_moves.h"

class circleIndicator;
class rectIndicator;
struct Grid;

/// The gameplay scripts' toolbox: the three headers above, and these.
namespace StaticFunc {

bool PlayerIsInRange(Vec2 pos, float range);

// These ask the scene's grid. In a scene without one, everywhere is in the map and walkable.
bool IsInMap(Vec2 pos);
/// The position, held inside the map.
Vec2 GetMapPos(Vec2 pos);
bool IsWalkeable(Vec2 pos);
/// Also gives the cell's effective `Grid`, or null outside the map.
bool IsWalkeable(Vec2 pos, const Grid*& grid);
/// Moves the node by the offset `pos`, unless that ends off the map or, without `ignoreBarrier`, on an obstacle.
void MovePosition(Node* tr, Vec2 pos, bool ignoreBarrier = false);
/// A random walkable point in the square about `center`; with none, `center` held inside the map.
Vec2 GetRandomMoveablePos(Vec2 center, float radius);

/// Pooled warnings, in one of three looks: `index` is held to 0..2.
circleIndicator* SpawnCircleIndicator(Vec2 pos, float duration, float scale, int index = 0);
rectIndicator* SpawnRectIndicator(Vec2 centerpos, Vec2 dir, float width, float lenth, float duration, bool horizontal,
                                  int index = 0);

/// For profiling: the wall-clock milliseconds that `counts` calls take. `CheckScriptTime` also logs them under `tag`.
double CollulateScriptTime(const Handler<>& action, int counts);
double CheckScriptTime(const Handler<>& action, int counts, std::string_view tag);

}  // namespace StaticFunc
