/*
 * Holds the geometry behind the queries: bounds of turned boxes, overlap, where a ray enters a
 * box, and normals. Box tests first turn the other shape or ray into the box's own axes, where the
 * box is upright and centred on zero, and so compare plain coordinates with `half`.
 */
#include "engine/physics/shape.h"

namespace {

Vec2 Abs(Vec2 v) { return {std::abs(v.x), std::abs(v.y)}; }

/// Half the size of the upright box round a box with that half size and x axis.
Vec2 TurnedExtent(Vec2 half, Vec2 right) {
  const Vec2 lean = Abs(right);
  // A half size of (2, 1) turned by a quarter, with x axis (0, 1), gives (1, 2).
  return {half.x * lean.x + half.y * lean.y, half.x * lean.y + half.y * lean.x};
}

bool OverlapAlongAxesOf(const Shape& box, const Shape& otherBox) {
  const Vec2 apart = Abs(box.Unturned(otherBox.center - box.center));
  const Vec2 reach = box.half + TurnedExtent(otherBox.half, box.Unturned(otherBox.right));
  return apart.x <= reach.x && apart.y <= reach.y;
}

}  // namespace

Vec2 Shape::Extent() const { return round ? half : TurnedExtent(half, right); }

bool OverlapsBox(const Shape& box, const Shape& other) {
  if (other.round) return LengthSquared(GapTo(box, other.center)) <= other.Radius() * other.Radius();
  // Two boxes are apart only if a gap shows along an axis of one of them, so both boxes' axes must
  // be tried.
  return OverlapAlongAxesOf(box, other) && OverlapAlongAxesOf(other, box);
}

Ray Ray::Along(Vec2 origin, Vec2 direction, float length) {
  constexpr float kLongest = 1e6f;
  const Vec2 unit = Normalized(direction);
  // Written as a negation so that a length that is NaN also gives the point. The direction stays a
  // unit vector even then.
  if (unit == kZero || !(length > 0)) return {origin, kRight, 0};
  return {origin, unit, std::min(length, kLongest)};
}

std::optional<float> Ray::EntersBox(const Shape& box) const {
  const Vec2 start = box.Unturned(origin - box.center);
  const Vec2 heading = box.Unturned(direction);
  // Comparisons with NaN are false, so without this the limits below would stay as they are and
  // the box would count as entered at 0.
  if (std::isnan(start.x + start.y)) return std::nullopt;
  float enter = 0;
  float leave = length;
  for (int axis = 0; axis < 2; ++axis) {
    if (heading[axis] == 0) {
      if (std::abs(start[axis]) > box.half[axis]) return std::nullopt;
      continue;
    }
    // The near side is the one the ray meets first. From -5 heading +1 toward a half size of 2, it
    // is -2, entered at 3 and left at 7.
    const float nearSide = std::copysign(box.half[axis], -heading[axis]);
    enter = std::max(enter, (nearSide - start[axis]) / heading[axis]);
    leave = std::min(leave, (-nearSide - start[axis]) / heading[axis]);
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

Vec2 NormalAt(const Shape& shape, Vec2 point) {
  if (shape.round) return Normalized(point - shape.center);
  const Vec2 local = shape.Unturned(point - shape.center);
  const Vec2 outside = Abs(local) - shape.half;
  // The side whose line the point is nearest to, or furthest beyond, wins: for half size (2, 1),
  // the point (2, 0.5) gives (0, -0.5) and so the x side.
  const Vec2 side = outside.x > outside.y ? Vec2(std::copysign(1.f, local.x), 0) : Vec2(0, std::copysign(1.f, local.y));
  return Turned(side, shape.right);
}
