#include "combat/grid/flow_field.h"

#include <array>

#include "combat/grid/grid.h"

namespace {

constexpr int kUnreached = 0xffff;

/// Up, down, left and right, and then the diagonals. The order decides between equally good ways.
constexpr std::array<Vec2, 8> kSteps{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};

}  // namespace

void FlowField::Compute(std::span<Grid* const> cells, int stride, int target) {
  visits_.resize(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto cost = static_cast<std::uint8_t>(cells[i] ? cells[i]->cost : Grid::kImpassable);
    visits_[i] = {.sum = kUnreached, .lowestSum = kUnreached, .cost = cost};
  }
  visits_[target] = {.cost = visits_[target].cost, .queued = true};
  queue_.assign(1, target);

  for (std::size_t next = 0; next < queue_.size(); ++next) {
    const int from = queue_[next];
    const int sum = visits_[from].sum;
    // Offers the neighbour the way through `from`; false if it is impassable.
    const auto offer = [&](std::uint8_t step, int offset, int distance) {
      Visit& visit = visits_[from + offset];
      if (visit.cost == Grid::kImpassable) return false;
      if (sum + visit.cost < visit.sum) {
        visit.sum = (sum + visit.cost + distance) & kUnreached;
        if (visit.sum < visit.lowestSum) {
          visit.lowestSum = visit.sum;
          visit.step = step;
        }
      }
      if (!visit.queued) queue_.push_back(from + offset);
      visit.queued = true;
      return true;
    };

    const bool up = offer(0, -stride, 1);
    const bool down = offer(1, stride, 1);
    const bool left = offer(2, -1, 1);
    const bool right = offer(3, 1, 1);
    // No diagonal cuts the corner of a blocked cell.
    if (up && left) offer(4, -stride - 1, 2);
    if (up && right) offer(5, -stride + 1, 2);
    if (down && left) offer(6, stride - 1, 2);
    if (down && right) offer(7, stride + 1, 2);
  }

  for (int cell : queue_) {
    const Visit& visit = visits_[cell];
    if (cell != target && visit.lowestSum != kUnreached) cells[cell]->SetDirection(kZero - kSteps[visit.step]);
  }
}
