#include "engine/physics/cell_runs.h"

void CellRuns::Extend(int cell, int index) {
  if (cell >= static_cast<int>(runs_.size())) runs_.resize(cell + 1);
  Stamped& stamped = runs_[cell];
  if (stamped.stamp != stamp_) stamped = {.stamp = stamp_, .run = {.begin = index}};
  stamped.run.end = index + 1;
}
