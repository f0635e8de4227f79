/*
 * Threads each cell's entries into a doubly linked list by slot number, so that a move allocates
 * nothing. `Link` and `Unlink` keep `heads_` and the `occupied_` bits in step with it.
 */
#include "engine/physics/collider_grid.h"

int ColliderGrid::Add(const Entry& entry) {
  if (heads_.empty()) {
    // Cells 0 to 16383 wrap across the world; number 16384 is the far list, whose bit takes a
    // 257th word.
    heads_.assign(kFarCell + 1, kNone);
    occupied_.assign(kFarCell / kBitsPerWord + 1, 0);
  }
  const int slot = Count(entries_);
  entries_.push_back(entry);
  Link(slot, CellFor(entry.shape.center));
  // The cell already matches, so this only widens `reach_` where the shape needs it.
  Update(slot, entry.shape);
  return slot;
}

void ColliderGrid::Update(int slot, const Shape& shape) {
  constexpr float kRoundingSlack = 1e-3f;
  const Vec2 extent = shape.Extent();
  reach_ = std::max(reach_, std::max(extent.x, extent.y) + kRoundingSlack);
  entries_[slot].shape = shape;
  const int cell = CellFor(shape.center);
  if (cell == entries_[slot].cell) return;
  Unlink(slot);
  Link(slot, cell);
}

void ColliderGrid::Remove(int slot) {
  const int last = Count(entries_) - 1;
  Unlink(slot);
  if (slot != last) {
    // Neighbours hold the last entry's old slot number, so it must leave its list before it is
    // copied, then rejoins at the head under the new one.
    Unlink(last);
    entries_[slot] = entries_[last];
    Link(slot, entries_[slot].cell);
  }
  entries_.pop_back();
  if (entries_.empty()) reach_ = 0;
}

void ColliderGrid::Link(int slot, int cell) {
  Entry& entry = entries_[slot];
  entry.cell = cell;
  entry.previous = kNone;
  entry.next = heads_[cell];
  if (entry.next != kNone) entries_[entry.next].previous = slot;
  heads_[cell] = slot;
  occupied_[cell / kBitsPerWord] |= BitOf(cell);
}

void ColliderGrid::Unlink(int slot) {
  const Entry& entry = entries_[slot];
  (entry.previous == kNone ? heads_[entry.cell] : entries_[entry.previous].next) = entry.next;
  if (entry.next != kNone) entries_[entry.next].previous = entry.previous;
  if (heads_[entry.cell] == kNone) occupied_[entry.cell / kBitsPerWord] &= ~BitOf(entry.cell);
}
