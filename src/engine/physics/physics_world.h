#pragma once

#include <array>
#include <bit>
#include <vector>

#include "engine/base/service.h"
#include "engine/physics/collider_grid.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

/// Every running collider, in one grid for each layer and class of size, so that a boss does not widen the search
/// among the small fry. Scripts reach it through queries.h.
class PhysicsWorld {
 public:
  using Entry = ColliderGrid::Entry;

  PhysicsWorld();
  static PhysicsWorld& Current() { return Service<PhysicsWorld>(); }

  void Add(Collider& collider);
  /// After a change of its shape or layer.
  void Update(Collider& collider);
  void Remove(Collider& collider);

  /// Calls `use` with each of the layers' grids that holds anything, once they have heard of every move.
  template <class Use>
  void ForEachGrid(LayerMask layers, Use use) {
    if (Scene& scene = Scene::Current(); scene.MovesPending()) [[unlikely]]
      scene.DeliverMoves();
    for (std::uint32_t left = layers.bits & usedLayers_; left != 0; left &= left - 1) {
      ColliderGrid* grids = &grids_[std::countr_zero(left) * kCellSizes.size()];
      for (ColliderGrid& grid : std::span(grids, kCellSizes.size())) {
        if (!grid.Entries().empty()) use(grid);
      }
    }
  }

  struct Match {
    /// Orders by distance and then by age.
    std::uint64_t rank = 0;
    const Entry* entry = nullptr;
  };
  /// Where a query ranks its matches before it copies them out. Always long enough for every collider.
  std::vector<Match> matches;

 private:
  static constexpr std::array<float, 3> kCellSizes{1.5f, 6, 48};

  static int GridFor(int layer, const Shape& shape);
  void Insert(int grid, const Entry& entry);
  void Erase(Collider& collider);

  std::vector<ColliderGrid> grids_;
  std::uint32_t usedLayers_ = 0;
  std::uint32_t nextSerial_ = 0;
  std::size_t colliderCount_ = 0;
};
