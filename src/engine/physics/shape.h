#pragma once

#include <optional>

#include "engine/base/math.h"

/// A circle or a turned box, in the world. Shapes that only touch count as overlapping.
struct Shape {
  static Shape Circle(Vec2 center, float radius) { return {center, Vec2(std::abs(radius)), kRight, true}; }
  static Shape Box(Vec2 center, Vec2 size, Vec2 right) {
    return {center, {std::abs(size.x) / 2, std::abs(size.y) / 2}, right, false};
  }

  float Radius() const { return half.x; }
  /// Half the width and height of the upright box round it.
  Vec2 Extent() const;
  /// A world vector in the shape's own axes.
  Vec2 Unturned(Vec2 v) const { return Turned(v, {right.x, -right.y}); }

  Vec2 center = kZero;
  Vec2 half = kZero;
  /// Its own x axis, of unit length.
  Vec2 right = kRight;
  bool round = true;
};

/// From the nearest point of the shape to `point`; zero inside it. Inline, since the crowd asks it of each wall near a
/// member in each pass.
inline Vec2 GapTo(const Shape& shape, Vec2 point) {
  const Vec2 offset = point - shape.center;
  if (shape.round) return Normalized(offset) * std::max(0.f, Length(offset) - shape.Radius());
  const Vec2 local = shape.Unturned(offset);
  const Vec2 nearest{std::clamp(local.x, -shape.half.x, shape.half.x),
                     std::clamp(local.y, -shape.half.y, shape.half.y)};
  return Turned(local - nearest, shape.right);
}

bool OverlapsBox(const Shape& box, const Shape& other);

inline bool Overlap(const Shape& a, const Shape& b) {
  if (!a.round) return OverlapsBox(a, b);
  if (!b.round) return OverlapsBox(b, a);
  const float reach = a.Radius() + b.Radius();
  return LengthSquared(a.center - b.center) <= reach * reach;
}

struct Ray {
  /// With no direction it is a point.
  static Ray Along(Vec2 origin, Vec2 direction, float length);
  static Ray Between(Vec2 from, Vec2 to) { return Along(from, to - from, Distance(from, to)); }

  Vec2 At(float distance) const { return origin + direction * distance; }

  /// How far along it enters `shape`: 0 if it starts inside, nothing if it misses.
  std::optional<float> Enters(const Shape& shape) const { return shape.round ? EntersCircle(shape) : EntersBox(shape); }

  Vec2 origin = kZero;
  /// Of unit length.
  Vec2 direction = kRight;
  float length = 0;

 private:
  std::optional<float> EntersBox(const Shape& box) const;
  std::optional<float> EntersCircle(const Shape& circle) const {
    const Vec2 toCenter = circle.center - origin;
    const float aside = Cross(direction, toCenter);
    const float halfChordSquared = circle.Radius() * circle.Radius() - aside * aside;
    if (halfChordSquared < 0) return std::nullopt;
    const float ahead = Dot(direction, toCenter);
    const float halfChord = std::sqrt(halfChordSquared);
    if (!(ahead + halfChord >= 0 && ahead - halfChord <= length)) return std::nullopt;
    return std::max(0.f, ahead - halfChord);
  }
};

/// The outward direction at a point of the shape's outline.
Vec2 NormalAt(const Shape& shape, Vec2 point);
