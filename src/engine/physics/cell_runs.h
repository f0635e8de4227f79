#pragma once

#include <vector>

/// Where the cells of a grid have their entries in an array that lists them cell by cell, in the order of the cells.
/// Cells whose numbers follow one another have their entries one after another, so a row of them is one run.
class CellRuns {
 public:
  /// A range of the array.
  struct Run {
    int begin = 0;
    int end = 0;
  };

  /// Forgets every cell, for a listing that starts at `begin`.
  void Renew(int begin);

  /// Lists the entry at `index` in `cell`. Each index follows the one before, and each cell is no lower than the one
  /// before.
  void Extend(int cell, int index);

  /// The entries of the cells from `first` to `last`; empty where none of them has any.
  Run Across(int first, int last) const { return {StartOf(first), StartOf(last + 1)}; }

 private:
  /// Where the entries of the first cell that is no lower than `cell` begin.
  int StartOf(int cell) const {
    const int offset = cell - firstCell_;
    if (offset < 0) return begin_;
    return offset < static_cast<int>(starts_.size()) ? starts_[offset] : end_;
  }

  int begin_ = 0;
  int end_ = 0;
  int firstCell_ = 0;
  /// For each cell from `firstCell_` to the last that has entries, `StartOf` it.
  std::vector<int> starts_;
};
