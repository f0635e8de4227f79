/*
 * Fills the map with cells and edits it afterwards. Colliders, or a caller, decide the kind of a
 * new entry, which goes on top of its cell's stack; removal unlinks an entry and uncovers the one
 * beneath. An edit ends with one refresh, so that walkers meet the new top entries.
 */
#include "combat/grid/cell_kind.h"
#include "combat/grid/grid_manager.h"
#include "core/geometry/layers.h"
#include "engine/physics/queries.h"
#include "game/hub/game_manager.h"

namespace {

using namespace Defult_Layer;

const Name kOpenGround = "Load";
const Name kUnwalkable = "Unwalkeable";
const Name kBarrier = "Barrier";

/// What the colliders make of a cell.
Name KindAt(Vec2i cell) {
  constexpr float kTowerProbeRadius = 0.46f;
  constexpr Vec2 kProbeSize{0.48f, 0.48f};
  // In tower mode a cell is centred on its whole-number point; otherwise that point is its upper
  // left corner. Cell (3, 4) is probed around (3, 4) or (3.5, 3.5).
  if (GameMgr::Instance().TowerGameMode) {
    return NearestInCircle(cell, kTowerProbeRadius, LayerMask::Of(Layer_UnWalkable)) ? kBarrier : kOpenGround;
  }
  const Collider* found = NearestInBox(Vec2(cell) + Vec2(0.5f, -0.5f), kProbeSize, 0,
                                       LayerMask::Of(Layer_Barrier, Layer_UnWalkable, Layer_Walkeable));
  if (!found) return kOpenGround;
  if (found->node->Layer() == Layer_UnWalkable) return kUnwalkable;
  return found->node->Layer() == Layer_Barrier ? kBarrier : found->node->tag;
}

}  // namespace

void GridCtrl::InitMap() {
  // The two extra rows stay null, since `FlowField` needs a border to stop its search.
  cells_.assign(Stride() * (MapHeight() + 2), nullptr);
  for (int y = MapLeftUp.y; y > MapRightDown.y; --y) {
    for (int x = MapLeftUp.x; x < MapRightDown.x; ++x) PushProbed({x, y});
  }
  IsInit = true;
  RefreshAfterEdit();
}

Grid* GridCtrl::NewGrid(Vec2i cell, Name tag) {
  if (!GridKeyToValues.Contains(tag)) GridKeyToValues[tag] = NeedConfig<GridInfoSc>(tag.Text() + "_gridsc");
  Grid& grid = entries_.emplace_back(Grid{.vector2Int = cell, .gridInfo = GridKeyToValues[tag]});
  if (const GridInfoSc* kind = grid.gridInfo) {
    grid.cost = kind->GridCost;
    grid.tag = kind->Tag;
    grid.layer = kind->layer;
  }
  return &grid;
}

void GridCtrl::AddGridInfo(Grid* grid) {
  if (!GridAt(grid->vector2Int)) return;
  Push(grid);
  RefreshAfterEdit();
}

std::vector<Grid*> GridCtrl::AddGridInfo(Vec2 center, float radius) {
  const Vec2i middle = Vec3ToVec2Int(center);
  // The reach is a square: a radius of 1.5 covers 5 by 5 cells.
  const int reach = Ceil(radius);
  std::vector<Grid*> added;
  for (int x = middle.x - reach; x <= middle.x + reach; ++x) {
    for (int y = middle.y + reach; y >= middle.y - reach; --y) {
      if (GridAt({x, y})) added.push_back(PushProbed({x, y}));
    }
  }
  RefreshAfterEdit();
  return added;
}

void GridCtrl::RemoveGridInfo(std::span<Grid* const> grids) {
  for (Grid* grid : grids) {
    // A cell never loses its ground.
    if (!grid->below) continue;
    // Following the links themselves lets a top entry and a buried one be taken out alike. An
    // entry removed before has no `below`, and was skipped above.
    Grid** link = &cells_[IndexOf(grid->vector2Int)];
    while (*link && *link != grid) link = &(*link)->below;
    if (*link) *link = std::exchange(grid->below, nullptr);
  }
  RefreshAfterEdit();
}

Grid* GridCtrl::PushProbed(Vec2i cell) {
  Grid* grid = NewGrid(cell, KindAt(cell));
  Push(grid);
  return grid;
}

void GridCtrl::Push(Grid* grid) { grid->below = std::exchange(cells_[IndexOf(grid->vector2Int)], grid); }

void GridCtrl::RefreshAfterEdit() {
  if (TowerMode()) {
    RefreshFullMaps(curPos);
  } else {
    // Forced, since the map has changed though the target's cell may not have.
    Refresh(true);
  }
}
