/*
 * Checks how a grid of colliders finds the entries near a box. CellRuns turns a range of cells
 * into a run of entry indices, and ColliderGrid gives the cells under a box either one at a time
 * or as spans of neighbouring cells. Both ways must agree, also where the grid wraps round or the
 * world ends, so thousands of boxes from fixed seeds are compared.
 */
#include "engine/physics/collider_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics/cell_runs.h"

namespace {

using Span = CellRuns::Run;

TEST(CellRuns, ARowOfCellsIsTheRunFromItsFirstEntryToItsLast) {
  // Entries 5 to 10 in cells 3, 3, 7, 7, 7 and 9.
  CellRuns runs;
  // The number is the index of the listing's first entry, which is why the runs below start at 5
  // and not at 0.
  runs.Renew(5);
  const int cells[] = {3, 3, 7, 7, 7, 9};
  for (int i = 0; i < 6; ++i) runs.Extend(cells[i], 5 + i);

  // Cells first to last are both included, while the run's end is one past its last entry: cell 7
  // holds entries 7, 8 and 9, so its run is {7, 10}. A range without entries gives an empty run
  // placed where the next entries begin.
  struct Case {
    const char* name;
    int first;
    int last;
    Span run;
  };
  const Case cases[] = {
      {"the first cell", 3, 3, {5, 7}},
      {"a cell in the middle", 7, 7, {7, 10}},
      {"the last cell", 9, 9, {10, 11}},
      {"empty cells between", 4, 6, {7, 7}},
      {"an empty cell before the last", 8, 8, {10, 10}},
      {"cells before the first", 0, 2, {5, 5}},
      {"cells after the last", 10, 400, {11, 11}},
      {"all of them", 0, 400, {5, 11}},
      {"from an empty cell to a full one", 4, 7, {7, 10}},
      {"from a full cell to an empty one", 7, 8, {7, 10}},
  };
  for (const Case& c : cases) {
    const Span run = runs.Across(c.first, c.last);
    EXPECT_EQ(run.begin, c.run.begin) << c.name;
    EXPECT_EQ(run.end, c.run.end) << c.name;
  }
}

TEST(CellRuns, RenewingForgetsTheCellsOfTheListingBefore) {
  CellRuns runs;
  runs.Renew(0);
  for (int i = 0; i < 4; ++i) runs.Extend(20 + i, i);
  // A listing that starts in a lower cell and ends in a lower one.
  runs.Renew(2);
  runs.Extend(6, 2);
  runs.Extend(8, 3);
  EXPECT_EQ(runs.Across(6, 6).begin, 2);
  EXPECT_EQ(runs.Across(6, 6).end, 3);
  // These cells belonged to the earlier listing. Now they lie after the last cell, so they give an
  // empty run at the listing's end, 4.
  EXPECT_EQ(runs.Across(20, 23).begin, 4);
  EXPECT_EQ(runs.Across(20, 23).end, 4);

  // With nothing added after renewing, any range gives an empty run at the start index.
  runs.Renew(7);
  EXPECT_EQ(runs.Across(0, 100).begin, 7);
  EXPECT_EQ(runs.Across(0, 100).end, 7);
}

/// Places for a crowd: one where the columns of cells wrap round the grid's side, one where the rows do, one on the
/// world's edge, and one in the open.
std::vector<Vec2> Places(float cellSize) {
  // The coordinate 128 cells on from -900: -708 for cells of 1.5 and -132 for cells of 6.
  const float wrapsAt = 128 * cellSize - 900;
  return {{wrapsAt, 3}, {-20, wrapsAt}, {897, -40}, {-130, -300}};
}

/// Small circles crowded round each of the `Places`.
ColliderGrid Crowds(float cellSize) {
  ColliderGrid grid(cellSize);
  // A fixed seed builds the same crowd on each run, so a failure can be repeated.
  Random random(11);
  for (const Vec2 centre : Places(cellSize)) {
    for (int i = 0; i < 400; ++i) {
      const Vec2 at = centre + Vec2{random.Float(-6, 6), random.Float(-6, 6)};
      grid.Add({.shape = Shape::Circle(at, random.Float(0.2f, 0.6f))});
    }
  }
  return grid;
}

TEST(ColliderGrid, SpansHoldTheCellsOfTheWalkOnceEachAndInItsOrder) {
  for (const float cellSize : {1.5f, 6.f}) {
    const ColliderGrid grid = Crowds(cellSize);
    // Spans may run across empty cells, which the walk leaves out, so only cells that hold an
    // entry are compared.
    std::set<int> occupied;
    for (const ColliderGrid::Entry& entry : grid.Entries()) occupied.insert(entry.cell);
    Random random(5);
    const std::vector<Vec2> places = Places(cellSize);
    for (int i = 0; i < 2000; ++i) {
      // Boxes take the four places in turn and reach 8 from the centre, past the crowd's 6, so
      // that some lie partly over empty ground.
      const Vec2 at = places[i % places.size()] + Vec2{random.Float(-8, 8), random.Float(-8, 8)};
      const Vec2 extent{random.Float(0, 3), random.Float(0, 3)};

      std::vector<int> walked;
      const bool walks = grid.ForEachCell(at, extent, [&](int cell) { walked.push_back(cell); });
      std::vector<int> spanned;
      std::set<int> seen;
      const bool spans = grid.ForEachSpan(at, extent, [&](int first, int last) {
        ASSERT_LE(first, last);
        for (int cell = first; cell <= last; ++cell) {
          // Counts empty cells as well, so a span that wrapped round onto cells already given
          // would be caught here.
          ASSERT_TRUE(seen.insert(cell).second) << "cell " << cell << " twice, box at " << at.x << ", " << at.y;
          if (occupied.contains(cell)) spanned.push_back(cell);
        }
      });
      // The two returned flags have to match too, and not just the cells.
      ASSERT_EQ(walks, spans) << "box at " << at.x << ", " << at.y;
      ASSERT_EQ(walked, spanned) << "box at " << at.x << ", " << at.y;
    }
  }
}

}  // namespace
