#include "engine/physics/cell_runs.h"

void CellRuns::Renew(const ColliderGrid& grid) {
  grid_ = &grid;
  ++stamp_;
  dots_.clear();
}

std::span<const CellRuns::Dot> CellRuns::In(int cell, int most) {
  if (cell >= Count(runs_)) runs_.resize(cell + 1);
  Run& run = runs_[cell];
  if (run.stamp != stamp_) Copy(cell, run);
  return {dots_.data() + run.begin, static_cast<std::size_t>(std::min(run.count, most))};
}

void CellRuns::Copy(int cell, Run& run) {
  const std::span<const ColliderGrid::Entry> entries = grid_->Entries();
  run = {.stamp = stamp_, .begin = Count(dots_)};
  for (int slot = grid_->FirstIn(cell); slot != ColliderGrid::kNone; slot = entries[slot].next) {
    const ColliderGrid::Entry& entry = entries[slot];
    dots_.push_back({entry.shape.center, entry.shape.Radius(), entry.member});
  }
  run.count = Count(dots_) - run.begin;
}
