#pragma once

#include <span>
#include <vector>

#include "engine/base/service.h"
#include "engine/physics/cell_runs.h"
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
  struct Member {
    Body* body = nullptr;
    /// Kept at hand, since by the time that they are needed the body has left the cache.
    Node* node = nullptr;
    const Collider* collider = nullptr;
    LayerMask wallLayers;
    /// Where its script left it, and how far that is from where the last step did.
    Vec2 found = kZero;
    Vec2 stride = kZero;
    /// A place outside every wall, from which this step's push is measured.
    Vec2 anchor = kZero;
    Vec2 position = kZero;
    float radius = 0;
    bool jostles = true;
    /// Its range of `walls_`.
    int firstWall = 0;
    int endWall = 0;
  };

  struct Contact {
    int a = 0;
    int b = 0;
    /// The part of the overlap that `a` gives way by.
    float shareOfA = 0.5f;
  };

  void GatherMembers();
  void GatherWalls(Member& member);
  void GatherContacts();
  void PushApart(const Contact& contact);
  void PushOutOfWalls(Member& member) const;
  void Settle(Member& member) const;

  std::span<const Shape* const> WallsOf(const Member& member) const;
  Vec2 WayOutOfWall(const Member& member) const;

  LayerMask crowdLayer_;
  LayerMask solidLayers_;
  std::vector<Member> members_;
  std::vector<Contact> contacts_;
  /// For each of the crowd layer's grids, in their order.
  std::vector<CellRuns> runs_;
  std::vector<const Shape*> walls_;
};
