#include "combat/grid/flow_field.h"

#include <array>

#include "combat/grid/grid.h"

namespace {

constexpr int kUnreached = 0xffff;

/// Up, down, left and right, and then the diagonals. The order decides between equally good ways.
constexpr std::array<Vec2, 8> kSteps{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};

}  // namespace

// Each neighbour is offered the way without a branch on what it holds, since across a whole map those branches go
// either way, and the search spent most of its time on their mispredictions.
void FlowField::Compute(std::span<Grid* const> cells, int stride, int target) {
  visits_.resize(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto cost = static_cast<std::uint8_t>(cells[i] ? cells[i]->cost : Grid::kImpassable);
    visits_[i] = {.sum = kUnreached, .lowestSum = kUnreached, .cost = cost};
  }
  visits_[target] = {.cost = visits_[target].cost, .queued = true};
  // Each cell is queued once at most, and every offer writes one place past the end whether or not it queues.
  queue_.resize(cells.size() + 1);
  int* const queue = queue_.data();
  Visit* const visits = visits_.data();
  queue[0] = target;
  int queued = 1;

  for (int next = 0; next < queued; ++next) {
    const int from = queue[next];
    const int sum = visits[from].sum;
    // Offers the neighbour the way through `from`; false if it is impassable.
    const auto offer = [&](std::uint8_t step, int offset, int distance) __attribute__((always_inline)) {
      Visit& visit = visits[from + offset];
      const bool open = visit.cost != Grid::kImpassable;
      const int through = sum + visit.cost;
      const bool better = open && through < visit.sum;
      visit.sum = better ? static_cast<std::uint16_t>((through + distance) & kUnreached) : visit.sum;
      const bool lower = better && visit.sum < visit.lowestSum;
      visit.lowestSum = lower ? visit.sum : visit.lowestSum;
      visit.step = lower ? step : visit.step;
      queue[queued] = from + offset;
      queued += open && !visit.queued;
      visit.queued = visit.queued || open;
      return open;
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

  for (int i = 0; i < queued; ++i) {
    const int cell = queue[i];
    const Visit& visit = visits[cell];
    if (cell != target && visit.lowestSum != kUnreached) cells[cell]->SetDirection(kZero - kSteps[visit.step]);
  }
}
