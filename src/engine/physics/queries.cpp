/*
 * Answers area and ray queries in the same three steps: gather every match into the world's
 * `matches`, rank the best, and copy those to the caller's buffer. Points become circles of radius
 * 0 and segments become rays, so two gathering functions serve all the public ones. The nearest
 * and first queries are the same search with a buffer of one. Since `matches` is shared and filled
 * from its start, one query must end before the next begins.
 */
#include "engine/physics/queries.h"

#include "engine/physics/physics_world.h"

namespace {

using Entry = PhysicsWorld::Entry;
using Match = PhysicsWorld::Match;

/// The bits of floats that are not negative order as the floats do.
Match MatchAt(float distance, const Entry& entry) {
  // The distance fills the upper half and the serial the lower, so the serial decides only between
  // equal distances. Distance 1 with serial 5 gives 0x3F80000000000005.
  return {std::uint64_t{std::bit_cast<std::uint32_t>(distance)} << 32 | entry.serial, &entry};
}

float DistanceOf(const Match& match) { return std::bit_cast<float>(static_cast<std::uint32_t>(match.rank >> 32)); }

/// Puts the best `most` matches first, in order, and gives them.
std::span<Match> Best(std::span<Match> matches, std::size_t most) {
  if (matches.size() <= 1 || most == 0) return matches.first(std::min(most, matches.size()));
  // At least two matches are left here, so there is a least one to point at. It is given where it
  // lies, with nothing moved.
  if (most == 1) return {std::ranges::min_element(matches, {}, &Match::rank), 1};
  if (most < matches.size()) {
    // Splits off the best without ordering the rest: of 500 matches for a buffer of 50, only 50
    // are then sorted.
    std::ranges::nth_element(matches, matches.begin() + most, {}, &Match::rank);
    matches = matches.first(most);
  }
  std::ranges::sort(matches, {}, &Match::rank);
  return matches;
}

Colliders AllIn(const Shape& area, LayerMask layers, Colliders buffer) {
  PhysicsWorld& world = PhysicsWorld::Current();
  Match* end = world.matches.data();
  world.ForEachGrid(layers, [&](const ColliderGrid& grid) {
    grid.VisitBox(area.center, area.Extent(), [&](const Entry& entry) {
      // The squared distance orders as the distance does and saves a root; nothing here reads it
      // back as a length. The write needs no bounds check because `Add` grows `matches` with the
      // number of colliders.
      if (Overlap(area, entry.shape)) *end++ = MatchAt(LengthSquared(entry.shape.center - area.center), entry);
    });
  });
  const std::span<Match> best = Best({world.matches.data(), end}, buffer.size());
  std::ranges::transform(best, buffer.begin(), [](const Match& match) { return match.entry->collider; });
  return buffer.first(best.size());
}

Collider* NearestIn(const Shape& area, LayerMask layers) {
  Collider* nearest = nullptr;
  // With no match nothing is copied, so `nearest` stays null.
  AllIn(area, layers, {&nearest, 1});
  return nearest;
}

RayHit HitOf(const Ray& ray, const Match& match) {
  const float distance = DistanceOf(match);
  const Vec2 point = ray.At(distance);
  // At distance 0 the origin may lie well inside the shape and not on its outline, which
  // `NormalAt` expects.
  return {match.entry->collider, point, distance > 0 ? NormalAt(match.entry->shape, point) : -ray.direction, distance};
}

RayHits AllOn(const Ray& ray, LayerMask layers, RayHits buffer) {
  PhysicsWorld& world = PhysicsWorld::Current();
  Match* end = world.matches.data();
  world.ForEachGrid(layers, [&](const ColliderGrid& grid) {
    grid.VisitRay(ray, [&](const Entry& entry) {
      // Unlike in `AllIn`, the distance is ranked unsquared, since `HitOf` takes it back out of
      // the rank to place the hit.
      if (const std::optional<float> distance = ray.Enters(entry.shape)) *end++ = MatchAt(*distance, entry);
    });
  });
  const std::span<Match> best = Best({world.matches.data(), end}, buffer.size());
  std::ranges::transform(best, buffer.begin(), [&](const Match& match) { return HitOf(ray, match); });
  return buffer.first(best.size());
}

RayHit FirstOn(const Ray& ray, LayerMask layers) {
  RayHit first;
  AllOn(ray, layers, {&first, 1});
  return first;
}

}  // namespace

Collider* NearestAtPoint(Vec2 point, LayerMask layers) { return NearestInCircle(point, 0, layers); }

Colliders AllAtPoint(Vec2 point, LayerMask layers, Colliders buffer) { return AllInCircle(point, 0, layers, buffer); }

Collider* NearestInCircle(Vec2 center, float radius, LayerMask layers) {
  return NearestIn(Shape::Circle(center, radius), layers);
}

Colliders AllInCircle(Vec2 center, float radius, LayerMask layers, Colliders buffer) {
  return AllIn(Shape::Circle(center, radius), layers, buffer);
}

Collider* NearestInBox(Vec2 center, Vec2 size, float degrees, LayerMask layers) {
  return NearestIn(Shape::Box(center, size, DirectionOf(degrees)), layers);
}

Colliders AllInBox(Vec2 center, Vec2 size, float degrees, LayerMask layers, Colliders buffer) {
  return AllIn(Shape::Box(center, size, DirectionOf(degrees)), layers, buffer);
}

RayHit FirstOnRay(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  return FirstOn(Ray::Along(origin, direction, length), layers);
}

RayHits AllOnRay(Vec2 origin, Vec2 direction, float length, LayerMask layers, RayHits buffer) {
  return AllOn(Ray::Along(origin, direction, length), layers, buffer);
}

RayHit FirstOnSegment(Vec2 from, Vec2 to, LayerMask layers) { return FirstOn(Ray::Between(from, to), layers); }

RayHits AllOnSegment(Vec2 from, Vec2 to, LayerMask layers, RayHits buffer) {
  return AllOn(Ray::Between(from, to), layers, buffer);
}
