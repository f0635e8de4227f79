#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Grid;

/// Points every cell that can reach the target at its next cell on the way there, in one breadth-first pass.
class FlowField {
 public:
  /// `cells` are rows of `stride`, from the top, with a border of nulls all round. Cells that cannot reach `target`
  /// keep their directions.
  void Compute(std::span<Grid* const> cells, int stride, int target);

 private:
  // Sums are kept below 0x10000, so that a visit takes eight bytes.
  struct Visit {
    std::uint16_t sum = 0;
    std::uint16_t lowestSum = 0;
    std::uint8_t cost = 0;
    std::uint8_t step = 0;
    bool queued = false;
  };

  std::vector<Visit> visits_;
  std::vector<int> queue_;
};
