#pragma once

#include <vector>

/// Where each cell of a grid has its run in an array that lists the grid's entries cell by cell. Forgetting every run
/// is one step, however many cells there are.
class CellRuns {
 public:
  /// A range of the array.
  struct Run {
    int begin = 0;
    int end = 0;
  };

  /// Forgets every run.
  void Renew() { ++stamp_; }

  /// Lengthens the cell's run by `index`, which follows its last one, or starts the run if the cell has none. The
  /// entries of a cell must come one after another.
  void Extend(int cell, int index);

  /// Empty for a cell that has not been extended since the last `Renew`.
  Run In(int cell) const {
    if (cell >= static_cast<int>(runs_.size()) || runs_[cell].stamp != stamp_) return {};
    return runs_[cell].run;
  }

 private:
  struct Stamped {
    int stamp = -1;
    Run run;
  };

  int stamp_ = 0;
  /// By cell.
  std::vector<Stamped> runs_;
};
