#include "combat/grid/flow_field.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <vector>

#include "combat/grid/grid.h"

namespace {

constexpr int kUnreached = 0xffff;
constexpr std::array<Vec2, 8> kSteps{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};

/// The search written as plainly as it reads: queue order, wrapping sums and all. The field must match it cell for
/// cell, since every enemy follows it.
std::vector<int> PlainSteps(const std::vector<Grid*>& cells, int stride, int target) {
  struct Visit {
    int sum = kUnreached, lowestSum = kUnreached, cost = 0, step = -1;
    bool queued = false;
  };
  std::vector<Visit> visits(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) visits[i].cost = cells[i] ? cells[i]->cost : Grid::kImpassable;
  visits[target].sum = visits[target].lowestSum = 0;
  visits[target].queued = true;
  std::deque<int> queue{target};
  std::vector<int> order;
  while (!queue.empty()) {
    const int from = queue.front();
    queue.pop_front();
    order.push_back(from);
    const auto offer = [&](int step, int offset, int distance) {
      Visit& visit = visits[from + offset];
      if (visit.cost == Grid::kImpassable) return false;
      if (visits[from].sum + visit.cost < visit.sum) {
        visit.sum = (visits[from].sum + visit.cost + distance) & kUnreached;
        if (visit.sum < visit.lowestSum) visit.lowestSum = visit.sum, visit.step = step;
      }
      if (!visit.queued) queue.push_back(from + offset);
      visit.queued = true;
      return true;
    };
    const bool up = offer(0, -stride, 1), down = offer(1, stride, 1);
    const bool left = offer(2, -1, 1), right = offer(3, 1, 1);
    if (up && left) offer(4, -stride - 1, 2);
    if (up && right) offer(5, -stride + 1, 2);
    if (down && left) offer(6, stride - 1, 2);
    if (down && right) offer(7, stride + 1, 2);
  }
  std::vector<int> steps(cells.size(), -1);
  for (int cell : order) {
    if (cell != target && visits[cell].lowestSum != kUnreached) steps[cell] = visits[cell].step;
  }
  return steps;
}

struct Map {
  int stride = 0;
  std::deque<Grid> grids;
  std::vector<Grid*> cells;
};

/// A square of `side` cells inside a border of nulls. A share of them are walls, and the rest cost from 1 to `dearest`.
Map RandomMap(unsigned seed, int side, int wallsInTen, int dearest) {
  std::mt19937 random(seed);
  Map map;
  map.stride = side + 2;
  map.cells.assign(map.stride * map.stride, nullptr);
  for (int y = 1; y <= side; ++y) {
    for (int x = 1; x <= side; ++x) {
      Grid& grid = map.grids.emplace_back();
      grid.cost = static_cast<int>(random() % 10) < wallsInTen ? Grid::kImpassable : 1 + random() % dearest;
      map.cells[y * map.stride + x] = &grid;
    }
  }
  return map;
}

}  // namespace

TEST(FlowField, PointsEveryCellTheWayThatThePlainSearchDoes) {
  struct Case {
    const char* what;
    int side, wallsInTen, dearest;
  };
  // Dear cells on a big map push the sums past 0xffff, where they wrap.
  const Case cases[] = {
      {"open ground", 20, 0, 1},  {"scattered walls", 30, 2, 1}, {"mazy walls", 30, 4, 1},
      {"mixed ground", 40, 1, 9}, {"wrapping sums", 66, 1, 254}, {"one cell", 1, 0, 1},
  };
  for (const Case& test : cases) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      Map map = RandomMap(seed, test.side, test.wallsInTen, test.dearest);
      const int target = (map.stride / 2) * map.stride + map.stride / 2;
      map.cells[target]->cost = 1;
      // Directions that the search leaves alone keep what they had.
      for (Grid& grid : map.grids) grid.direction = {7, 7};
      FlowField field;
      // Twice, so that the second reuses what the first left behind.
      for (int round = 0; round < 2; ++round) field.Compute(map.cells, map.stride, target);
      const std::vector<int> steps = PlainSteps(map.cells, map.stride, target);
      for (std::size_t cell = 0; cell < map.cells.size(); ++cell) {
        if (!map.cells[cell]) continue;
        const Vec2 expected = steps[cell] < 0 ? Vec2{7, 7} : kZero - kSteps[steps[cell]];
        ASSERT_EQ(map.cells[cell]->direction, expected) << test.what << ", seed " << seed << ", cell " << cell;
      }
    }
  }
}
