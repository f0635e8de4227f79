#pragma once

#include "engine/base/rect.h"

struct FieldValue;

/// The nine named points of a rectangle.
enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

/// As shares of the rectangle's size, from its bottom left.
inline Vec2 ShareOf(Anchor anchor) { return Vec2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) / 2.f; }

enum class Axes { None, X, Y, Both };

/// 1 on each of the axes, and 0 on the others.
inline Vec2 MaskOf(Axes axes) { return Vec2(static_cast<int>(axes) % 2, static_cast<int>(axes) / 2); }

/// Room left along the sides. Content writes one number, `[sides, top and bottom]` or `[left, top, right, bottom]`.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Total() const { return {left + right, top + bottom}; }
};

void Read(const FieldValue& value, Insets& field);

inline Vec2 PointIn(const Rect& area, Anchor anchor) { return area.min + area.Size() * ShareOf(anchor); }

inline Rect Inside(const Rect& area, const Insets& by) {
  return {area.min + Vec2(by.left, by.bottom), area.max - Vec2(by.right, by.top)};
}
