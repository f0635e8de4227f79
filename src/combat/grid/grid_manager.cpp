/*
 * Answers questions about places on the map and moves walkers along the flow field. The target is
 * the player's last walkable position, checked each frame, or in tower mode the place given to
 * `SetTowerMod`. A new target or an edited map reruns the search, and the results are copied into
 * `values_`, so that a moving walker only looks up its cell.
 */
#include "combat/grid/grid_manager.h"

#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

namespace {

bool CellsAreCentred() { return GameMgr::Instance().TowerGameMode; }

/// Moves a value that is on or past either end just inside.
float HoldInside(float value, float low, float high) {
  // Between 0 and 20, -3 becomes 0.1 and 20 becomes 19.9, while 19.95 is left alone.
  constexpr float kMargin = 0.1f;
  return value <= low ? low + kMargin : value >= high ? high - kMargin : value;
}

}  // namespace

void GridCtrl::Describe(Fields& fields) {
  SingletonMonoDes::Describe(fields);
  FIELDS(MapLeftUp, MapRightDown);
  fields.Check(MapWidth() >= 0 && MapHeight() >= 0, "MapRightDown", "must be right of and below MapLeftUp");
}

void GridCtrl::Init() {
  SingletonMonoDes::Init();
  // Equal from the start, so `OnFrame` asks for no search until the target changes cell; `InitMap`
  // forces its own.
  prePos = curPos = Vec3ToVec2Int(GameMgr::Instance().PlayerPosition);
  mapCenter = Vector2IntToVector3(MapCenter(), true);
}

void GridCtrl::OnFrame() {
  if (!TowerMode()) Refresh(false);
}

Vec2 GridCtrl::NormalizedPos(Vec2 point) {
  if (CellsAreCentred()) return Vec3ToVec2Int(point);
  return {Floor(point.x) + 0.5f, Floor(point.y) + 0.5f};
}

Vec2 GridCtrl::Vector2IntToVector3(Vec2 cell, bool random) {
  if (!random) return cell;
  const float right = RandomFloat(0.1f, 0.8f);
  const float down = RandomFloat(0.1f, 0.8f);
  // The cell's point is its upper left corner here, so the offset goes right and down.
  return {cell.x + right, cell.y - down};
}

Vec2 GridCtrl::GetVector2(Vec2i from, Vec2i to, float length) {
  // The minimum of 1 avoids a division by 0 when both cells are the same; the result is then zero.
  return Vec2(to - from) * (length / std::max(1, GetDis(from, to)));
}

bool GridCtrl::IsWalkableInMap(Vec2 point) const {
  const Grid* grid = GetGrid(point);
  return grid && grid->Walkable();
}

Vec2 GridCtrl::NearestWalkable(Vec2 point) const {
  if (IsWalkableInMap(point)) return point;
  std::optional<Vec2> nearest;
  for (const Grid* cell : cells_) {
    if (!cell || !cell->Walkable()) continue;
    // Of a centred cell `vec3Pos` is a corner, which may count as a neighbour's.
    const Vec2 middle = CellsAreCentred() ? Vec2(cell->vector2Int) : cell->vec3Pos();
    // Only a strictly nearer cell replaces the last, so the first of equals wins. With no walkable
    // cell the point comes back unchanged.
    if (!nearest || Distance(middle, point) < Distance(*nearest, point)) nearest = middle;
  }
  return nearest.value_or(point);
}

std::optional<Vec2> GridCtrl::GetNextMoveavleGridPos(Vec2i cell) const {
  const Grid* grid = GridAt(cell);
  if (!grid || !grid->Walkable()) return std::nullopt;
  return grid->vec3Pos();
}

Vec2 GridCtrl::GetPositionInMap(Vec2 point) const {
  // Centred cells end half a unit short of the right and bottom edges.
  const float shortfall = CellsAreCentred() ? 0.5f : 0;
  return {HoldInside(point.x, MapLeftUp.x, MapRightDown.x - shortfall),
          HoldInside(point.y, MapRightDown.y + shortfall, MapLeftUp.y)};
}

std::vector<Vec2i> GridCtrl::GetPositionInMap(Vec2 center, float minRadius, float maxRadius) const {
  const Vec2i outerLow = Vec3ToVec2Int(center - maxRadius), outerHigh = Vec3ToVec2Int(center + maxRadius);
  const Vec2i innerLow = Vec3ToVec2Int(center - minRadius), innerHigh = Vec3ToVec2Int(center + minRadius);
  std::vector<Vec2i> ring;
  for (int x = outerLow.x; x <= outerHigh.x; ++x) {
    for (int y = outerHigh.y; y >= outerLow.y; --y) {
      // Both bounds are squares, and the inner one is left out with its edge: 3 cells out and 1
      // cell in give at most 49 - 9 = 40.
      const bool inner = x >= innerLow.x && x <= innerHigh.x && y >= innerLow.y && y <= innerHigh.y;
      if (!inner && GetNextMoveavleGridPos({x, y})) ring.emplace_back(x, y);
    }
  }
  return ring;
}

void GridCtrl::RefreshFullMaps(Vec2i target) {
  // An unwalkable target leaves the old directions as they are. A new top entry then still has a
  // zero direction, and walkers on it stand still.
  if (GetNextMoveavleGridPos(target)) flow_.Compute(cells_, Stride(), IndexOf(target));
  // Every edit of the cells comes through here, so the values never lag behind an edit.
  KeepValues();
}

void GridCtrl::KeepValues() {
  values_.resize(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Grid* top = cells_[i];
    values_[i] = top ? CellValue{top->direction, top->gridInfo, top->Walkable()} : CellValue{};
  }
}

void GridCtrl::Refresh(bool force) {
  curPos = Vec3ToVec2Int(GameMgr::Instance().LastWalkablePos);
  if (curPos == prePos && !force) return;
  prePos = curPos;
  RefreshFullMaps(curPos);
}

void GridCtrl::SetTowerMod(Vec2 target) {
  ++towerIndex;
  // Noting it as the last target too makes the field turn back to a player who has not moved meanwhile.
  prePos = curPos = Vec3ToVec2Int(target);
  RefreshFullMaps(curPos);
}

void GridCtrl::MovePostion(Node* walker, float speed, float deltaTime, bool reverse) const {
  const Vec2 position = walker->Position();
  const CellValue* cell = GetCell(position);
  // A walker off the map is put back just inside and takes no step this time.
  if (!cell) return walker->SetPosition(GetPositionInMap(position));
  const Vec2 next = position + cell->direction * ((reverse ? -speed : speed) * deltaTime);
  // A step that would end in a blocked cell or off the map is dropped whole, without sliding along
  // the edge.
  if (IsWalkableInMap(next)) walker->SetPosition(next);
}

REGISTER_CLASS(GridCtrl);
