#include "engine/physics/crowd.h"

#include "engine/assets/engine_settings.h"
#include "engine/base/numbers.h"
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

/// Has the processor fetch all of a body, which is no longer than a line but mostly lies across two.
void FetchBody(const Body* body) {
  static_assert(sizeof(Body) <= kCacheLine);
  FetchAcross<1>(body, sizeof(Body));
}

LayerMask LayerNamed(const std::string& name) {
  const int* layer = EngineSettings::Current().layers.Find(name);
  return layer ? LayerMask::Of(*layer) : LayerMask();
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
  GatherAllWalls();
  GatherContacts();
  rounds_.Plan(Contacts(), Count(discs_));
  // Each member's steps read and move only its own disc, so every member can take one step before any takes the next.
  for (int pass = 0; pass < kPasses; ++pass) {
    rounds_.PushApart(discs_);
    KeepNearAnchors();
    for (const int i : nearWalls_) PushOutOfWalls(i);
  }
  // Moving a node may shift the grids' entries, which `walls_` points into, so no node moves until all have settled.
  for (const int i : nearWalls_) Settle(i);
  // The bodies and nodes are reached in the order of the slots, in which they can be fetched ahead, and in one walk, so
  // that the record of the members is read once.
  const int count = Count(enlisted_);
  for (int i = 0; i < count; ++i) {
    if (i + kLookAhead < count) {
      FetchBody(enlisted_[i + kLookAhead].body);
      enlisted_[i + kLookAhead].node->PrefetchForMove();
    }
    const Enlisted& member = enlisted_[i];
    const Vec2 found = member.motion.found;
    const Vec2 position = discs_[bySlot_[i]].position;
    member.body->settledAt_ = position;
    if (position != found) member.node->Move(position - found);
  }
}

void Crowd::GatherMembers() {
  members_.clear();
  discs_.clear();
  anchors_.clear();
  motions_.clear();
  enlisted_.clear();
  bySlot_.clear();
  patchCount_ = 0;
  PhysicsWorld::Current().ForEachGrid(crowdLayer_, [&](ColliderGrid& grid) {
    if (patchCount_ == Count(patches_)) patches_.emplace_back();
    GatherMembersOf(grid, patches_[patchCount_++]);
  });
}

// The bodies are read in the order of the slots, which follows the order of their memory well enough to fetch ahead.
// Only their places are found in the order of the cells, whose lists lead all over the slots, and then each member is
// written to its place while they are read in order again.
void Crowd::GatherMembersOf(ColliderGrid& grid, Patch& patch) {
  const std::span<Entry> entries = grid.Entries();
  const int count = Count(entries);
  const int first = Count(enlisted_);
  memberAt_.assign(count, ColliderGrid::kNone);
  for (int slot = 0; slot < count; ++slot) {
    if (slot + kLookAhead < count) FetchBody(entries[slot + kLookAhead].body);
    if (const std::optional<Enlisted> member = Enlist(entries[slot])) {
      memberAt_[slot] = Count(enlisted_);
      enlisted_.push_back(*member);
    }
  }
  patch.grid = &grid;
  patch.begin = Count(members_);
  patch.cells.Renew(patch.begin);
  int place = patch.begin;
  bySlot_.resize(Count(enlisted_));
  grid.VisitInCellOrder([&](int slot) {
    const int member = memberAt_[slot];
    if (member == ColliderGrid::kNone) return;
    patch.cells.Extend(entries[slot].cell, place);
    bySlot_[member] = place++;
  });
  patch.end = place;
  members_.resize(place);
  discs_.resize(place);
  anchors_.resize(place);
  motions_.resize(place);
  for (int i = first; i < Count(enlisted_); ++i) {
    members_[bySlot_[i]] = enlisted_[i].member;
    discs_[bySlot_[i]] = enlisted_[i].disc;
    anchors_[bySlot_[i]] = enlisted_[i].motion.found;
    motions_[bySlot_[i]] = enlisted_[i].motion;
  }
}

std::optional<Crowd::Enlisted> Crowd::Enlist(Entry& entry) const {
  const Vec2 at = entry.shape.center;
  if (!entry.shape.round || !entry.solid || !ColliderGrid::InWorld(at)) return std::nullopt;
  // A body comes after its collider on most templates, and may be added or destroyed at any time.
  if (!Alive(entry.body)) entry.body = entry.collider->node->Get<Body>();
  Body* body = entry.body;
  if (!body || !body->Running()) return std::nullopt;

  Vec2 stride = at - body->settledAt_.value_or(at);
  if (LengthSquared(stride) > kLongestStride * kLongestStride) stride = kZero;
  const bool jostles = (body->excludedLayers.bits & crowdLayer_.bits) == 0;
  const LayerMask walls{solidLayers_.bits & ~body->excludedLayers.bits};
  return Enlisted{
      .body = body,
      .node = body->node,
      .member = {.wallLayers = walls, .cell = entry.cell},
      .disc = {.position = at, .radius = entry.shape.Radius(), .jostles = jostles},
      .motion = {.found = at, .stride = stride},
  };
}

// Most of a crowd is in the open, so the walls are first looked for round the members of each cell at once.
void Crowd::GatherAllWalls() {
  walls_.clear();
  nearWalls_.clear();
  for (int first = 0, end = 0; first < Count(members_); first = end) {
    while (end < Count(members_) && members_[end].cell == members_[first].cell) ++end;
    const bool near = WallsNear(first, end);
    for (int i = first; i < end; ++i) {
      if (near)
        GatherWalls(i);
      else
        members_[i].firstWall = members_[i].endWall = Count(walls_);
      if (members_[i].endWall != members_[i].firstWall) nearWalls_.push_back(i);
    }
  }
}

bool Crowd::WallsNear(int first, int end) const {
  // Keeps rounding from losing a wall that only grazes a member's reach.
  constexpr float kSlack = 1e-2f;
  Vec2 low = anchors_[first];
  Vec2 high = low;
  float widest = 0;
  LayerMask layers;
  for (int i = first; i < end; ++i) {
    const Vec2 at = anchors_[i];
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    widest = std::max(widest, discs_[i].radius);
    layers = layers | members_[i].wallLayers;
  }
  const float reach = 2 * widest + kSlack;
  bool near = false;
  ForEachWall(Shape::Box((low + high) / 2.f, high - low + 2 * reach, kRight), layers,
              [&](const Shape&) { near = true; });
  return near;
}

void Crowd::GatherWalls(int i) {
  Member& member = members_[i];
  Disc& disc = discs_[i];
  const auto gather = [&] {
    walls_.resize(member.firstWall);
    const Shape withinOnePush = Shape::Circle(anchors_[i], 2 * disc.radius);
    ForEachWall(withinOnePush, member.wallLayers, [&](const Shape& wall) { walls_.push_back(&wall); });
    member.endWall = Count(walls_);
  };
  member.firstWall = Count(walls_);
  gather();
  const auto buries = [&](const Shape* wall) { return Overlap(Shape::Circle(anchors_[i], 0), *wall); };
  if (std::ranges::none_of(WallsOf(member), buries)) return;
  disc.position = anchors_[i] = WayOutOfWall(member, motions_[i]);
  gather();
}

/// The nearest face of the collider that it is in may only lead into the wall's next cell, so it goes back to where it
/// came from, or else to the nearest open ground.
Vec2 Crowd::WayOutOfWall(const Member& member, const Motion& motion) const {
  constexpr float kSearchStep = 0.3f;
  constexpr int kSearchRings = 24;
  constexpr int kSearchDirections = 8;
  const LayerMask layers = member.wallLayers;
  if (const Vec2 back = motion.found - motion.stride; !InWall(back, layers)) return back;
  for (int ring = 1; ring <= kSearchRings; ++ring) {
    for (int turn = 0; turn < kSearchDirections; ++turn) {
      const Vec2 spot = motion.found + DirectionOf(360.f * turn / kSearchDirections) * (ring * kSearchStep);
      if (!InWall(spot, layers)) return spot;
    }
  }
  return motion.found;
}

// A candidate is written down whether or not it touches, and only counted if it does: across a packed crowd that test
// goes either way at random, and a branch on it was mispredicted half the time.
void Crowd::GatherContacts() {
  contactCount_ = 0;
  // Held apart from the vectors, which the compiler would otherwise read again after each contact that is written.
  const Disc* const discs = discs_.data();
  Contact* contacts = contacts_.data();
  int count = 0;
  // Room for every candidate that may follow, so that each can be written before it is judged.
  const auto makeRoom = [&](int candidates) {
    if (count + candidates <= Count(contacts_)) return;
    contacts_.resize(std::max(2 * Count(contacts_), count + candidates));
    contacts = contacts_.data();
  };
  for (int a = 0; a < Count(members_); ++a) {
    const Disc disc = discs[a];
    if (!disc.jostles) continue;
    const int cellOfA = members_[a].cell;
    const float reach = disc.radius + kContactMargin;
    const Vec2 half{reach, reach};
    // As `Overlap` measures two circles.
    const auto meet = [&](int begin, int end) {
      makeRoom(end - begin);
      for (int b = begin; b < end; ++b) {
        const Disc& other = discs[b];
        const float touch = reach + other.radius;
        contacts[count] = {a, b};
        count += other.jostles && LengthSquared(disc.position - other.position) <= touch * touch;
      }
    };
    // Each pair is met from its earlier member, so whatever lies wholly before this one is passed over.
    for (const Patch& patch : std::span(patches_).first(patchCount_)) {
      if (patch.end <= a + 1) continue;
      // In its own grid the cells numbered below its own hold only members before it, so a span that ends among them
      // is passed over unread. In a later grid every member comes after it.
      const int firstCell = patch.begin <= a ? cellOfA : 0;
      const auto meetInCell = [&](int cell) {
        const CellRuns::Run run = patch.cells.Across(cell, cell);
        meet(std::max(run.begin, a + 1), std::min(run.end, run.begin + kMostNeighboursPerCell));
      };
      // The members of a span of cells follow one another, so unless one of its cells may hold too many they are met
      // in one run, which spares a loop and its mispredicted end for each cell.
      const auto meetInSpan = [&](int first, int last) {
        if (last < firstCell) return;
        const CellRuns::Run run = patch.cells.Across(first, last);
        if (run.end - run.begin <= kMostNeighboursPerCell) return meet(std::max(run.begin, a + 1), run.end);
        for (int cell = first; cell <= last; ++cell) meetInCell(cell);
      };
      if (patch.grid->ForEachSpan(disc.position, half, meetInSpan)) continue;
      meet(std::max(patch.begin, a + 1), patch.end);
    }
  }
  contactCount_ = count;
  ShareOut(Contacts(), motions_);
}

void Crowd::KeepNearAnchors() {
  constexpr float kLongestPushInRadii = 0.9f;
  ::KeepNearAnchors(discs_, anchors_, kLongestPushInRadii);
}

void Crowd::PushOutOfWalls(int i) {
  constexpr int kWallsOfACorner = 2;
  const Member& member = members_[i];
  Disc& disc = discs_[i];
  // The deepest first, or the seams between a wall's cells would catch whoever slides along it.
  for (int round = 0; round < kWallsOfACorner; ++round) {
    Vec2 smallestGap{disc.radius, 0};
    bool touches = false;
    for (const Shape* wall : WallsOf(member)) {
      const Vec2 gap = GapTo(*wall, disc.position);
      if (LengthSquared(gap) >= LengthSquared(smallestGap)) continue;
      smallestGap = gap;
      touches = true;
    }
    if (!touches) return;
    disc.position += Normalized(smallestGap) * disc.radius - smallestGap;
  }
}

void Crowd::Settle(int i) {
  Vec2& position = discs_[i].position;
  if (CrossesAny(anchors_[i], position, WallsOf(members_[i]))) position = anchors_[i];
}

std::span<const Shape* const> Crowd::WallsOf(const Member& member) const {
  return {walls_.data() + member.firstWall, walls_.data() + member.endWall};
}
