#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/service.h"
#include "engine/physics/cell_runs.h"
#include "engine/physics/collider_grid.h"
#include "engine/physics/crowd_push.h"
#include "engine/physics/shape.h"
#include "engine/scene/layers.h"

class Body;
class Collider;
class Node;

/// Keeps the bodies on the crowd layer apart and out of walls.
class Crowd {
 public:
  Crowd();
  static Crowd& Current() { return Service<Crowd>(); }

  /// One physics step's pushing. Only `Engine` calls this.
  void Separate();

 private:
  /// What the steps read of a member beside its place and size, cell by cell.
  struct Member {
    LayerMask wallLayers;
    /// Its range of `walls_`.
    int firstWall = 0;
    int endWall = 0;
    /// Of its grid.
    int cell = 0;
  };

  using Disc = CrowdDisc;
  using Motion = CrowdMotion;
  using Contact = CrowdContact;

  /// The members from one of the crowd layer's grids.
  struct Patch {
    const ColliderGrid* grid = nullptr;
    /// Where each of its cells has its members.
    CellRuns cells;
    /// Its range of the members.
    int begin = 0;
    int end = 0;
  };

  /// A member as its body was found, in the order of its grid's slots, which is near enough the order of the nodes in
  /// memory to fetch ahead of the settling and the moves.
  struct Enlisted {
    /// Kept at hand, since by the time that they are needed the body has left the cache.
    Body* body = nullptr;
    Node* node = nullptr;
    Member member;
    Disc disc;
    Motion motion;
  };

  void GatherMembers();
  void GatherMembersOf(ColliderGrid& grid, Patch& patch);
  /// What the entry adds to the crowd, if it is a member.
  std::optional<Enlisted> Enlist(ColliderGrid::Entry& entry) const;
  void GatherAllWalls();
  /// Whether any wall is within one push of the members from `first` to `end`, as far as a search round them all
  /// shows. It may find one that none of them touches, but never misses one that one of them does.
  bool WallsNear(int first, int end) const;
  void GatherWalls(int member);
  void GatherContacts();
  std::span<Contact> Contacts() { return std::span(contacts_).first(contactCount_); }
  /// Pulls each member back to within a push of its anchor, so that no pass carries it far through a wall.
  void KeepNearAnchors();
  void PushOutOfWalls(int member);
  /// Takes the member back to where its pushes began if they carried it across a wall.
  void Settle(int member);

  std::span<const Shape* const> WallsOf(const Member& member) const;
  Vec2 WayOutOfWall(const Member& member, const Motion& motion) const;

  LayerMask crowdLayer_;
  LayerMask solidLayers_;
  /// Cell by cell, so that those that touch lie close together, and so do their contacts.
  std::vector<Member> members_;
  /// Beside the members, in their order.
  std::vector<Disc> discs_;
  /// For each member a place outside every wall, from which this step's push is measured.
  std::vector<Vec2> anchors_;
  std::vector<Motion> motions_;
  /// Only the first `contactCount_` are this step's; the rest is room.
  std::vector<Contact> contacts_;
  int contactCount_ = 0;
  /// This step's contacts, in rounds of contacts that share no body and so may be pushed at once.
  PushRounds rounds_;
  /// For each of the crowd layer's grids that holds anything, in their order. Only the first `patchCount_` are in use.
  std::vector<Patch> patches_;
  int patchCount_ = 0;
  /// Every member, grid after grid and each in the order of its slots.
  std::vector<Enlisted> enlisted_;
  /// For each slot of the grid being gathered, its place in `enlisted_`, or `ColliderGrid::kNone`.
  std::vector<int> memberAt_;
  /// For each of `enlisted_`, its place among the members.
  std::vector<int> bySlot_;
  std::vector<const Shape*> walls_;
  /// The members that have any of `walls_`, in their order.
  std::vector<int> nearWalls_;
};
