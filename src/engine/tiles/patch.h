#pragma once

#include <vector>

#include "engine/base/math.h"

/// How much of each cell of a grid a patch covers, from 0 to 1. Beyond the grid, its edge goes on.
class Coverage {
 public:
  explicit Coverage(Vec2i size) : size_(size), values_(size.x * size.y) {}

  Vec2i Size() const { return size_; }
  float At(int x, int y) const {
    return values_[std::clamp(y, 0, size_.y - 1) * size_.x + std::clamp(x, 0, size_.x - 1)];
  }
  void Set(int x, int y, float value) { values_[y * size_.x + x] = value; }

  /// Shares each cell's value with its neighbours, which straightens the stairs of a slanted edge.
  Coverage Blurred() const;

 private:
  Vec2i size_;
  std::vector<float> values_;
};

/// A corner of a triangle, in cells: (x, y) is the centre of that cell.
struct PatchCorner {
  Vec2 position = kZero;
  float alpha = 1;
};

/// Appends, three corners to a triangle, the rounded shape where the coverage is above `level`, within the square from
/// the centre of `cell` to that of its diagonal neighbour. The outline gets a thin fading fringe against jagged edges.
void TracePatch(const Coverage& coverage, float level, Vec2i cell, std::vector<PatchCorner>& triangles);
