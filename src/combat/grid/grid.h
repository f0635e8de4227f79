#pragma once

#include "engine/base/math.h"
#include "engine/base/name.h"
#include "engine/scene/layers.h"

class GridInfoSc;

/// One entry of a cell's stack; the top one says what the cell is. Made by `GridCtrl`, and kept as long as the scene.
struct Grid {
  static constexpr int kImpassable = 255;

  bool Walkable() const { return cost < kImpassable; }

  /// The centre and the corners.
  Vec2 vec3Pos() const { return vec3LUp() + Vec2(0.5f, -0.5f); }
  Vec2 vec3LUp() const { return vector2Int; }
  Vec2 vec3RUp() const { return vec3LUp() + kRight; }
  Vec2 vec3LDown() const { return vec3LUp() + kDown; }
  Vec2 vec3RDown() const { return vec3LUp() + kRight + kDown; }

  /// The step toward the target, each part -1, 0 or 1. Zero until the flow field first reaches it.
  Vec2 direction = kZero;
  void SetDirection(Vec2 step) { direction = step; }
  Vec2 vector3Dir() const { return direction; }
  /// Its cell.
  Vec2i vector2Int{0, 0};
  int cost = 0;
  Name tag;
  LayerMask layer;
  /// Its kind. Null only if the content lacks it.
  GridInfoSc* gridInfo = nullptr;
  /// The entry that it covers.
  Grid* below = nullptr;
};
