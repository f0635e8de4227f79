#include "playtest/layout_check.h"

#include <set>

#include "combat/grid/grid_manager.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/maps/layout_picker.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/hub/game_manager.h"
#include "game/select/run_choice.h"

namespace {

using Cells = std::set<const Grid*>;

constexpr Vec2i kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

std::string Show(Vec2 point) { return Format("({0}, {1})", point.x, point.y); }

/// Gives the scene's picker, if it has one.
const LayoutPicker* StartRun(Engine& engine, const std::string& map, int seed, bool barrierFree) {
  constexpr int kOpeningFrames = 50;
  constexpr float kFrameSeconds = 0.02f;

  GameMgr& game = GameMgr::Instance();
  // The main page makes what persists, and puts away the last run.
  game.RestartGame();
  game.LoadSceneAsync(GameMgr::kMainPageScene);
  game.Active();
  engine.Frame(kFrameSeconds);

  ResetRunBonuses();
  RunChoice{.character = game.playerStatObjsDic.begin()->second, .map = map}.Commit();
  game.NoBarrierMode = barrierFree;
  game.RandomSeed = seed;
  game.RemainRandomSeed = true;
  game.LoadSceneAsync(map);
  game.Active();
  for (int frame = 0; frame < kOpeningFrames; ++frame) engine.Frame(kFrameSeconds);
  return Scene::Current().FindFirst<LayoutPicker>();
}

/// The cells from which one can walk to `goal`; none if that is not walkable itself.
Cells ConnectedTo(const GridCtrl& grid, Vec2i goal) {
  Cells found;
  for (std::vector<Vec2i> open{goal}; !open.empty();) {
    const Grid* cell = grid.GridAt(open.back());
    open.pop_back();
    if (!cell || !cell->Walkable() || !found.insert(cell).second) continue;
    for (const Vec2i step : kSteps) open.push_back(cell->vector2Int + step);
  }
  return found;
}

/// A wave scatters round its point, and all of it must land on connected ground.
bool IsClear(const GridCtrl& grid, const Cells& connected, Vec2 point) {
  constexpr float kScatter = 1.39f;
  for (int degrees = 0; degrees < 360; degrees += 45) {
    if (!connected.contains(grid.GetGrid(point + kScatter * DirectionOf(degrees)))) return false;
  }
  return connected.contains(grid.GetGrid(point));
}

/// A walkable place with no spawn point at the distance from which waves come.
std::optional<Vec2> FindSafeHaven(const GridCtrl& grid, const std::vector<Vec2>& spawnPoints) {
  constexpr float kNearest = 10, kFarthest = 20;
  for (int y = grid.MapLeftUp.y; y > grid.MapRightDown.y; --y) {
    for (int x = grid.MapLeftUp.x; x < grid.MapRightDown.x; ++x) {
      const std::optional<Vec2> place = grid.GetNextMoveavleGridPos({x, y});
      const auto serves = [&](Vec2 point) {
        return Distance(point, *place) >= kNearest && Distance(point, *place) <= kFarthest;
      };
      if (place && std::ranges::none_of(spawnPoints, serves)) return place;
    }
  }
  return std::nullopt;
}

void CheckGround(const std::string& layout) {
  const GridCtrl* grid = GridCtrl::Instance();
  if (!grid || !grid->IsInit) return LogError("{0} builds no grid", layout);
  const std::vector<Vec2>& spawnPoints = EnemyCtrl::Instance()->spawnPoints;
  if (spawnPoints.empty()) return LogError("{0} has no spawn point", layout);

  // Enemies make for the base on a tower map, and for the player on any other.
  const Vec2 start = GameMgr::Instance().PlayerPosition;
  const Cells connected = ConnectedTo(*grid, grid->TowerMode() ? grid->curPos : GridCtrl::Vec3ToVec2Int(start));
  if (!connected.contains(grid->GetGrid(start))) return LogError("{0}: the start is blocked or cut off", layout);
  for (const Vec2 point : spawnPoints) {
    if (!IsClear(*grid, connected, point))
      LogError("{0}: the spawn point {1} is by a wall or cut off", layout, Show(point));
  }
  if (grid->TowerMode()) return;
  if (const std::optional<Vec2> haven = FindSafeHaven(*grid, spawnPoints)) {
    LogError("{0}: {1} has no spawn point 10 to 20 units away", layout, Show(*haven));
  }
}

}  // namespace

void CheckLayouts(Engine& engine, const std::string& map) {
  constexpr int kMostSeeds = 100;

  const LayoutPicker* picker = StartRun(engine, map, 0, true);
  CheckGround(picker ? map + " without barriers" : map);
  const int layouts = picker ? Count(picker->maps) : 0;
  std::set<std::string> seen;
  for (int seed = 1; Count(seen) < layouts; ++seed) {
    if (seed > kMostSeeds) return LogError("{0} has a layout that is never chosen", map);
    const std::string layout = map + "/" + StartRun(engine, map, seed, false)->chosen->name.Text();
    if (seen.insert(layout).second) CheckGround(layout);
  }
}
