/*
 * Tests for open ground, and finds a landing point by probing 25 evenly spaced points from the far
 * end back.
 */
#include "player/character/ground.h"

bool IsOpenGround(Vec2 point) {
  const GridCtrl* map = GridCtrl::Instance();
  return map && map->IsWalkableInMap(point);
}

Vec2 LandingPoint(Vec2 start, Vec2 reach) {
  constexpr int kProbes = 25;
  for (int i = kProbes; i > 0; --i) {
    const Vec2 point = start + reach * (static_cast<float>(i) / kProbes);
    if (IsOpenGround(point)) return point;
  }
  return start;
}
