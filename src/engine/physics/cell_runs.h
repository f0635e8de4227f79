#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider_grid.h"

/// A grid's cells copied out side by side, in the order of their lists, for many searches among entries that stay put.
/// A search then reads a few short rows instead of following links all over memory. Each cell is copied when it is
/// first read.
class CellRuns {
 public:
  struct Dot {
    Vec2 center = kZero;
    float radius = 0;
    /// The entry's `member`.
    int member = ColliderGrid::kNone;
  };

  /// Forgets every copy. Needed whenever an entry of the grid may have changed.
  void Renew(const ColliderGrid& grid);

  /// At most `most` of the entries in an occupied cell, from the head of its list.
  std::span<const Dot> In(int cell, int most);

 private:
  struct Run {
    int stamp = -1;
    int begin = 0;
    int count = 0;
  };

  void Copy(int cell, Run& run);

  const ColliderGrid* grid_ = nullptr;
  int stamp_ = 0;
  /// By cell.
  std::vector<Run> runs_;
  std::vector<Dot> dots_;
};
