#include "engine/physics/cell_runs.h"

void CellRuns::Renew(int begin) {
  starts_.clear();
  firstCell_ = 0;
  begin_ = end_ = begin;
}

void CellRuns::Extend(int cell, int index) {
  if (starts_.empty()) firstCell_ = cell;
  // The cells that it passes over since the last entry's are empty, and start where this one does.
  if (const std::size_t cells = cell - firstCell_ + 1; cells > starts_.size()) starts_.resize(cells, index);
  end_ = index + 1;
}
