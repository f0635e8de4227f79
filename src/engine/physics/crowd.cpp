#include "engine/physics/crowd.h"

#include "engine/assets/engine_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace {

using Entry = ColliderGrid::Entry;

constexpr int kPasses = 3;
/// Bodies this close may come to overlap during the passes.
constexpr float kContactMargin = 0.08f;
/// Bounds the work when a whole wave is spawned on one spot. A packed crowd stays well below it.
constexpr int kMostNeighboursPerCell = 24;
/// Members this far ahead are fetched while one is settled or moved: each has its own corner of memory.
constexpr int kLookAhead = 8;
/// A longer move in one step is a teleport.
constexpr float kLongestStride = 2;

LayerMask LayerNamed(const std::string& name) {
  const int* layer = EngineSettings::Current().layers.Find(name);
  return layer ? LayerMask::Of(*layer) : LayerMask();
}

/// Whoever walks into the other gives way most. With equal shares the pushes of a whole horde would add up toward its
/// middle and crush the bodies there into one another.
float ShareOfWalker(Vec2 stride, Vec2 otherStride, Vec2 toOther) {
  constexpr float kBias = 0.4f;
  const float fullSquared = 2 * (LengthSquared(stride) + LengthSquared(otherStride)) * LengthSquared(toOther);
  return 0.5f + kBias * Share(Dot(stride + otherStride, toOther), std::sqrt(fullSquared));
}

/// Directions that are spread evenly for any run of numbers.
Vec2 ScatteredDirection(int number) {
  constexpr float kGoldenAngle = 137.508f;
  return DirectionOf(kGoldenAngle * number);
}

template <class Use>
void ForEachWall(const Shape& area, LayerMask layers, Use use) {
  PhysicsWorld::Current().ForEachGrid(layers, [&](const ColliderGrid& grid) {
    grid.VisitBox(area.center, area.half, [&](const Entry& entry) {
      if (Overlap(area, entry.shape) && entry.solid) use(entry.shape);
    });
  });
}

bool InWall(Vec2 point, LayerMask layers) {
  bool inside = false;
  ForEachWall(Shape::Circle(point, 0), layers, [&](const Shape&) { inside = true; });
  return inside;
}

}  // namespace

Crowd::Crowd() : crowdLayer_(LayerNamed(EngineSettings::Current().crowdLayer)) {
  for (const std::string& name : EngineSettings::Current().solidLayers) solidLayers_ = solidLayers_ | LayerNamed(name);
}

void Crowd::Separate() {
  GatherMembers();
  walls_.clear();
  for (Member& member : members_) GatherWalls(member);
  GatherContacts();
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const Contact& contact : contacts_) PushApart(contact);
    for (Member& member : members_) PushOutOfWalls(member);
  }
  // Moving a node may shift the grids' entries, which `walls_` points into, so no node moves until all have settled.
  for (int i = 0; i < Count(members_); ++i) {
    if (i + kLookAhead < Count(members_)) __builtin_prefetch(members_[i + kLookAhead].body);
    Settle(members_[i]);
  }
  for (int i = 0; i < Count(members_); ++i) {
    if (i + kLookAhead < Count(members_)) {
      __builtin_prefetch(members_[i + kLookAhead].node);
      __builtin_prefetch(members_[i + kLookAhead].collider);
    }
    const Member& member = members_[i];
    if (member.position != member.found) member.node->Move(member.position - member.found);
  }
}

void Crowd::GatherMembers() {
  members_.clear();
  PhysicsWorld::Current().ForEachGrid(crowdLayer_, [&](ColliderGrid& grid) {
    for (Entry& entry : grid.Entries()) {
      entry.member = ColliderGrid::kNone;
      const Vec2 at = entry.shape.center;
      if (!entry.shape.round || !entry.solid || !ColliderGrid::InWorld(at)) continue;
      // A body comes after its collider on most templates, and may be added or destroyed at any time.
      if (!Alive(entry.body)) entry.body = entry.collider->node->Get<Body>();
      Body* body = entry.body;
      if (!body || !body->Running()) continue;

      Vec2 stride = at - body->settledAt_.value_or(at);
      if (LengthSquared(stride) > kLongestStride * kLongestStride) stride = kZero;
      const bool jostles = (body->excludedLayers.bits & crowdLayer_.bits) == 0;
      if (jostles) entry.member = Count(members_);
      const LayerMask walls{solidLayers_.bits & ~body->excludedLayers.bits};
      members_.push_back({body, body->node, entry.collider, walls, at, stride, at, at, entry.shape.Radius(), jostles});
    }
  });
}

void Crowd::GatherWalls(Member& member) {
  const auto gather = [&] {
    walls_.resize(member.firstWall);
    const Shape withinOnePush = Shape::Circle(member.anchor, 2 * member.radius);
    ForEachWall(withinOnePush, member.wallLayers, [&](const Shape& wall) { walls_.push_back(&wall); });
    member.endWall = Count(walls_);
  };
  member.firstWall = Count(walls_);
  gather();
  const auto buries = [&](const Shape* wall) { return Overlap(Shape::Circle(member.anchor, 0), *wall); };
  if (std::ranges::none_of(WallsOf(member), buries)) return;
  member.position = member.anchor = WayOutOfWall(member);
  gather();
}

/// The nearest face of the collider that it is in may only lead into the wall's next cell, so it goes back to where it
/// came from, or else to the nearest open ground.
Vec2 Crowd::WayOutOfWall(const Member& member) const {
  constexpr float kSearchStep = 0.3f;
  constexpr int kSearchRings = 24;
  constexpr int kSearchDirections = 8;
  const LayerMask layers = member.wallLayers;
  if (const Vec2 back = member.found - member.stride; !InWall(back, layers)) return back;
  for (int ring = 1; ring <= kSearchRings; ++ring) {
    for (int turn = 0; turn < kSearchDirections; ++turn) {
      const Vec2 spot = member.found + DirectionOf(360.f * turn / kSearchDirections) * (ring * kSearchStep);
      if (!InWall(spot, layers)) return spot;
    }
  }
  return member.found;
}

void Crowd::GatherContacts() {
  contacts_.clear();
  int grids = 0;
  PhysicsWorld::Current().ForEachGrid(crowdLayer_, [&](const ColliderGrid& grid) {
    if (grids == Count(runs_)) runs_.emplace_back();
    runs_[grids++].Renew(grid);
  });
  for (int a = 0; a < Count(members_); ++a) {
    const Member& member = members_[a];
    if (!member.jostles) continue;
    const float reach = member.radius + kContactMargin;
    const Shape area = Shape::Circle(member.found, reach);
    const auto meet = [&](int other, const Shape& shape) {
      if (other > a && Overlap(area, shape)) contacts_.push_back({a, other});
    };
    int grid = 0;
    PhysicsWorld::Current().ForEachGrid(crowdLayer_, [&](const ColliderGrid& cells) {
      CellRuns& runs = runs_[grid++];
      const auto meetInCell = [&](int cell) {
        for (const CellRuns::Dot& dot : runs.In(cell, kMostNeighboursPerCell))
          meet(dot.member, Shape::Circle(dot.center, dot.radius));
      };
      if (cells.ForEachCell(member.found, area.half, meetInCell)) return;
      cells.VisitBox(
          member.found, area.half, [&](const Entry& entry) { meet(entry.member, entry.shape); },
          kMostNeighboursPerCell);
    });
  }
  for (Contact& contact : contacts_) {
    const Member& a = members_[contact.a];
    const Member& b = members_[contact.b];
    contact.shareOfA = ShareOfWalker(a.stride, b.stride, b.found - a.found);
  }
}

void Crowd::PushApart(const Contact& contact) {
  constexpr float kSameSpot = 1e-4f;
  Member& a = members_[contact.a];
  Member& b = members_[contact.b];
  const Vec2 toB = b.position - a.position;
  const float distance = Length(toB);
  const float overlap = std::max(0.f, a.radius + b.radius - distance);
  const Vec2 push =
      distance > kSameSpot ? toB * (overlap / distance) : ScatteredDirection(contact.a + contact.b) * overlap;
  a.position -= push * contact.shareOfA;
  b.position += push * (1 - contact.shareOfA);
}

void Crowd::PushOutOfWalls(Member& member) const {
  constexpr float kLongestPushInRadii = 0.9f;
  constexpr int kWallsOfACorner = 2;
  const float longestPush = member.radius * kLongestPushInRadii;
  if (LengthSquared(member.position - member.anchor) > longestPush * longestPush) {
    member.position = MoveToward(member.anchor, member.position, longestPush);
  }
  // The deepest first, or the seams between a wall's cells would catch whoever slides along it.
  for (int round = 0; round < kWallsOfACorner; ++round) {
    Vec2 smallestGap{member.radius, 0};
    bool touches = false;
    for (const Shape* wall : WallsOf(member)) {
      const Vec2 gap = GapTo(*wall, member.position);
      if (LengthSquared(gap) >= LengthSquared(smallestGap)) continue;
      smallestGap = gap;
      touches = true;
    }
    if (!touches) return;
    member.position += Normalized(smallestGap) * member.radius - smallestGap;
  }
}

void Crowd::Settle(Member& member) const {
  const auto crosses = [&](const Shape* wall) {
    return Ray::Between(member.anchor, member.position).Enters(*wall).has_value();
  };
  if (std::ranges::any_of(WallsOf(member), crosses)) member.position = member.anchor;
  member.body->settledAt_ = member.position;
}

std::span<const Shape* const> Crowd::WallsOf(const Member& member) const {
  return {walls_.data() + member.firstWall, walls_.data() + member.endWall};
}
