#pragma once

#include <algorithm>
#include <limits>

#include "engine/base/math.h"

/// An upright rectangle. With y up, `min` is its bottom left corner.
struct Rect {
  Vec2 min = kZero;
  Vec2 max = kZero;

  static Rect Around(Vec2 centre, Vec2 halfSize) { return {centre - halfSize, centre + halfSize}; }

  Vec2 Size() const { return max - min; }
  Vec2 Centre() const { return (min + max) * 0.5f; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  /// Whether the two share a point, an edge counting as inside.
  bool Meets(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }

  /// Whether the segment from `a` to `b` shares a point with it, an edge counting as inside.
  bool MeetsSegment(Vec2 a, Vec2 b) const {
    // Clip the segment's span, 0 at `a` and 1 at `b`, to the slab of each axis in turn.
    float from = 0, to = 1;
    for (int axis = 0; axis < 2; ++axis) {
      const float step = b[axis] - a[axis];
      if (step == 0) {
        if (a[axis] < min[axis] || a[axis] > max[axis]) return false;
        continue;
      }
      const float low = (min[axis] - a[axis]) / step, high = (max[axis] - a[axis]) / step;
      from = std::max(from, std::min(low, high));
      to = std::min(to, std::max(low, high));
      if (from > to) return false;
    }
    return true;
  }

  Rect Grown(float margin) const { return {min - margin, max + margin}; }
  Rect Including(Vec2 p) const {
    return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
  }
  /// Empty when the two do not overlap.
  Rect Intersection(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }

  bool operator==(const Rect&) const = default;
};

/// Meets every rectangle.
inline constexpr Rect kEverywhere{Vec2(-std::numeric_limits<float>::infinity()),
                                  Vec2(std::numeric_limits<float>::infinity())};
/// Meets none.
inline constexpr Rect kNowhere{Vec2(std::numeric_limits<float>::infinity()),
                               Vec2(-std::numeric_limits<float>::infinity())};
