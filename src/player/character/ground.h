#pragma once

#include "combat/grid/grid_manager.h"

/// False off the map, and everywhere until the map has been built.
bool IsOpenGround(Vec2 point);

/// Where a dash or a jump along `reach` lands: the farthest open point of it, even beyond a wall, or else `start`.
Vec2 LandingPoint(Vec2 start, Vec2 reach);
