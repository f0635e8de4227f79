/*
 * Files each collider in one grid, chosen by its layer and size, and notes the grid and slot on
 * the collider itself. Updates and removals find the entry by that pair, so it must stay true
 * whenever an entry changes place. A collider has to be added before it is updated or removed.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/scene/node.h"

PhysicsWorld::PhysicsWorld() {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    for (float cellSize : kCellSizes) grids_.emplace_back(cellSize);
  }
}

void PhysicsWorld::Add(Collider& collider) {
  if (++colliderCount_ > matches.size()) matches.resize(colliderCount_);
  const Shape shape = collider.WorldShape();
  Insert(GridFor(collider.node->Layer(), shape),
         {.shape = shape, .serial = nextSerial_++, .solid = collider.solid, .collider = &collider});
}

void PhysicsWorld::Update(Collider& collider) {
  const Shape shape = collider.WorldShape();
  const int grid = GridFor(collider.node->Layer(), shape);
  grids_[collider.grid_].Entries()[collider.slot_].solid = collider.solid;
  if (grid == collider.grid_) return grids_[grid].Update(collider.slot_, shape);

  // The copy keeps its serial through the erasure, so a change of grid does not alter the
  // collider's age in the ranking of queries.
  Entry entry = grids_[collider.grid_].Entries()[collider.slot_];
  entry.shape = shape;
  Erase(collider);
  Insert(grid, entry);
}

void PhysicsWorld::Remove(Collider& collider) {
  --colliderCount_;
  Erase(collider);
}

int PhysicsWorld::GridFor(int layer, const Shape& shape) {
  const Vec2 extent = shape.Extent();
  // A circle of radius 1 has size 2, above 1.5 but not above 6, so on layer 2 it goes to grid 2 *
  // 3 + 1 = 7. Sizes above 48 stay in the last class.
  const float size = 2 * std::max(extent.x, extent.y);
  int sizeClass = 0;
  while (sizeClass + 1 < Count(kCellSizes) && size > kCellSizes[sizeClass]) ++sizeClass;
  return layer * Count(kCellSizes) + sizeClass;
}

void PhysicsWorld::Insert(int grid, const Entry& entry) {
  usedLayers_ |= LayerMask::Of(grid / Count(kCellSizes)).bits;
  entry.collider->grid_ = grid;
  entry.collider->slot_ = grids_[grid].Add(entry);
}

void PhysicsWorld::Erase(Collider& collider) {
  ColliderGrid& grid = grids_[collider.grid_];
  // The last entry takes over the freed slot, so its collider must learn of it before the removal.
  grid.Entries().back().collider->slot_ = collider.slot_;
  grid.Remove(collider.slot_);
  collider.grid_ = collider.slot_ = ColliderGrid::kNone;
}
