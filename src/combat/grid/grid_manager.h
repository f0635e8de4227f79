#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "combat/grid/flow_field.h"
#include "combat/grid/grid.h"
#include "core/singletons.h"
#include "engine/base/numbers.h"
#include "engine/base/ordered_map.h"
#include "game/hub/game_manager.h"

/// The map as cells of 1 x 1, with the way to the player (or to a defended cell) from each, and the wind.
///
/// Cell (X, Y) covers x in [X, X + 1) and y in (Y - 1, Y]; in tower mode it is centred on (X, Y).
class GridCtrl final : public SingletonMonoDes<GridCtrl> {
 public:
  /// What a step reads of a cell's top entry. These sit side by side, so a walker reads its cell with one load.
  struct CellValue {
    /// As the entry's `direction`.
    Vec2 direction = kZero;
    GridInfoSc* gridInfo = nullptr;
    bool walkable = false;
  };

  void Describe(Fields& fields) override;
  void Init() override;
  void OnFrame() override;

  /// Reads the scene's colliders into cells. Until then there are none.
  void InitMap();

  // Coordinates.
  /// Inline, since every step of every walker asks it two or three times.
  static Vec2i Vec3ToVec2Int(Vec2 point) {
    if (GameMgr::Instance().TowerGameMode) return {Round(point.x), Round(point.y)};
    return {Floor(point.x), Ceil(point.y)};
  }
  /// The middle of the point's cell.
  static Vec2 NormalizedPos(Vec2 point);
  /// The cell's top left corner, or with `random` some point inside it.
  static Vec2 Vector2IntToVector3(Vec2 cell, bool random);
  static int GetDis(Vec2i a, Vec2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
  static Vec2i GetDirection(Vec2i from, Vec2i to) { return to - from; }
  /// The way from one cell to another, scaled so that its two parts add up to `length`.
  static Vec2 GetVector2(Vec2i from, Vec2i to, float length);

  /// The top entry of a cell; null outside the map.
  Grid* GetGrid(Vec2 point) const { return GridAt(Vec3ToVec2Int(point)); }
  Grid* GridAt(Vec2i cell) const { return IsInit && IsInMap(cell) ? cells_[IndexOf(cell)] : nullptr; }
  Grid* GetNextGrid(const Grid& grid) const { return GridAt(grid.vector2Int + Vec2i(grid.direction)); }
  /// The values of the point's top entry as of the last edit or turn of the flow field; null outside the map.
  const CellValue* GetCell(Vec2 point) const {
    const Vec2i cell = Vec3ToVec2Int(point);
    return IsInit && IsInMap(cell) ? &values_[IndexOf(cell)] : nullptr;
  }

  bool IsInMap(Vec2 point) const { return IsInMap(Vec3ToVec2Int(point)); }
  bool IsInMap(Vec2i cell) const {
    return cell.x >= MapLeftUp.x && cell.x < MapRightDown.x && cell.y <= MapLeftUp.y && cell.y > MapRightDown.y;
  }
  /// Unlike `IsInMap`, false until the map has been built.
  bool IsPositionInMap(Vec2 point) const { return GetGrid(point) != nullptr; }
  bool IsWalkableInMap(Vec2 point) const;
  /// The point itself if it is walkable or nothing is, and else the closest cell that is.
  Vec2 NearestWalkable(Vec2 point) const;
  /// The centre of the cell, if it is walkable.
  std::optional<Vec2> GetNextMoveavleGridPos(Vec2i cell) const;
  /// The point, moved just inside the map if it is not.
  Vec2 GetPositionInMap(Vec2 point) const;
  /// The walkable cells between two squares about `center`.
  std::vector<Vec2i> GetPositionInMap(Vec2 center, float minRadius, float maxRadius) const;

  // Edits, each of which brings the flow field up to date.
  /// A new entry of the kind "<tag>_gridsc", not yet on its cell.
  Grid* NewGrid(Vec2i cell, Name tag);
  /// Puts the entry on top of its cell. A cell outside the map is ignored.
  void AddGridInfo(Grid* grid);
  /// Covers the square about `center` with entries read anew from the colliders, and gives them.
  std::vector<Grid*> AddGridInfo(Vec2 center, float radius);
  void RemoveGridInfo(Grid* grid) { RemoveGridInfo({&grid, 1}); }
  void RemoveGridInfo(std::span<Grid* const> grids);

  /// Does nothing for a target that is missing or impassable.
  void RefreshFullMaps(Vec2i target);
  /// Aims the field at where the player last stood on walkable ground, if that is another cell now.
  void Refresh(bool force);
  /// Aims the field at a fixed point until as many `RemoveTowerMod` have followed.
  void SetTowerMod(Vec2 target);
  void RemoveTowerMod() { --towerIndex; }
  bool TowerMode() const { return towerIndex > 0; }
  /// The centre of the target's cell.
  Vec2 GetTargetPos() const { return Vec2(curPos) + Vec2(0.5f, -0.5f); }
  /// Moves a node one step with the flow, or against it, unless that leads onto impassable ground.
  void MovePostion(Node* walker, float speed, float deltaTime, bool reverse = false) const;

  void SetMapWind(Vec2 direction, float power) { mapAcuallWind = direction * power; }
  void ResetWind() { mapAcuallWind = kZero; }
  /// Walkers add this, divided by their grip, to their velocity.
  Vec2 GetWind() const { return mapAcuallWind; }

  /// The cells are those with LU.x <= X < RD.x and RD.y < Y <= LU.y.
  Vec2i MapLeftUp{0, 0};
  Vec2i MapRightDown{0, 0};
  Vec2i MapRightUp() const { return {MapRightDown.x, MapLeftUp.y}; }
  Vec2i MapLeftDown() const { return {MapLeftUp.x, MapRightDown.y}; }
  Vec2i MapCenter() const { return (MapLeftUp + MapRightDown) / 2; }
  int MapWidth() const { return MapRightDown.x - MapLeftUp.x; }
  int MapHeight() const { return MapLeftUp.y - MapRightDown.y; }
  Vec2i MapSize() const { return {MapWidth(), MapHeight()}; }
  /// Some point of the centre cell.
  Vec2 mapCenter = kZero;

  bool IsInit = false;
  /// The target's cell.
  Vec2i curPos{0, 0};

 private:
  int Stride() const { return MapWidth() + 2; }
  int IndexOf(Vec2i cell) const { return (MapLeftUp.y - cell.y + 1) * Stride() + cell.x - MapLeftUp.x + 1; }
  Grid* PushProbed(Vec2i cell);
  void Push(Grid* grid);
  void RefreshAfterEdit();
  /// Copies the top entries into `values_`.
  void KeepValues();

  /// The top entries in rows from the top, with a border of nulls.
  std::vector<Grid*> cells_;
  /// The top entries' values, laid out as `cells_`.
  std::vector<CellValue> values_;
  std::deque<Grid> entries_;
  OrderedMap<Name, GridInfoSc*> GridKeyToValues;
  FlowField flow_;
  Vec2i prePos{0, 0};
  int towerIndex = 0;
  Vec2 mapAcuallWind = kZero;
};
