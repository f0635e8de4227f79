/*
 * Answers questions about the scene's grid, hands out pooled warning indicators and times
 * callbacks. The grid helpers fetch GridCtrl::Instance() anew on each call and take null to mean a
 * scene without a grid, where nothing restricts movement. The indicator helpers pick a prebuilt
 * pool key by index and initialize the pooled object before they return it.
 */
#include "core/geometry/static_func.h"

#include <chrono>

#include "combat/feedback/indicators.h"
#include "combat/grid/grid_manager.h"
#include "core/pool/object_pool.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

namespace StaticFunc {
namespace {

using Looks = std::array<PoolKey, 3>;

Looks LooksOf(const std::string& indicator) {
  const auto look = [&](int index) { return PoolKey(Format("Indicator/{0}{1}", indicator, index), "UI"); };
  return {look(0), look(1), look(2)};
}

// Made with the program, so that the content check knows them.
const Looks kCircleLooks = LooksOf("CircleIndicator");
const Looks kRectLooks = LooksOf("rectIndicator");

const PoolKey& Choose(const Looks& looks, int index) { return looks[std::clamp(index, 0, Count(looks) - 1)]; }

// A cell is named by its top left corner, so x runs right from the left edge and y runs down from
// the top one. The far edges are left out: corner cells (2, 5) and (4, 3) give x 2 and 3 with y 5
// and 4. If both corners fall in one cell, the list is empty.
std::vector<Vec2i> WalkableCellsAround(const GridCtrl& map, Vec2 center, float radius) {
  const Vec2i topLeft = GridCtrl::Vec3ToVec2Int(center + Vec2(-radius, radius));
  const Vec2i bottomRight = GridCtrl::Vec3ToVec2Int(center + Vec2(radius, -radius));
  std::vector<Vec2i> cells;
  for (int x = std::max(topLeft.x, map.MapLeftUp.x); x < std::min(bottomRight.x, map.MapRightDown.x); ++x) {
    for (int y = std::min(topLeft.y, map.MapLeftUp.y); y > std::max(bottomRight.y, map.MapRightDown.y); --y) {
      if (const Grid* grid = map.GridAt({x, y}); grid && grid->Walkable()) cells.emplace_back(x, y);
    }
  }
  return cells;
}

}  // namespace

bool PlayerIsInRange(Vec2 pos, float range) {
  // Comparing squares spares a root, and a distance equal to the range still counts.
  return GetUnSqurtDistance(pos, GameMgr::Instance().PlayerPosition) <= range * range;
}

bool IsInMap(Vec2 pos) {
  const GridCtrl* map = GridCtrl::Instance();
  return !map || map->IsPositionInMap(pos);
}

Vec2 GetMapPos(Vec2 pos) {
  const GridCtrl* map = GridCtrl::Instance();
  return map ? map->GetPositionInMap(pos) : pos;
}

bool IsWalkeable(Vec2 pos) {
  const GridCtrl* map = GridCtrl::Instance();
  return !map || (map->IsPositionInMap(pos) && map->IsWalkableInMap(pos));
}

bool IsWalkeable(Vec2 pos, const Grid*& grid) {
  const GridCtrl* map = GridCtrl::Instance();
  // Without a map `grid` is null although the result is true, so a caller must test the pointer as
  // well.
  grid = map ? map->GetGrid(pos) : nullptr;
  return IsWalkeable(pos);
}

void MovePosition(Node* tr, Vec2 pos, bool ignoreBarrier) {
  const Vec2 target = tr->Position() + pos;
  // Only the end point is tested, not the way there, and a refused move is dropped whole rather
  // than shortened.
  if (ignoreBarrier ? IsInMap(target) : IsWalkeable(target)) tr->SetPosition(target);
}

Vec2 GetRandomMoveablePos(Vec2 center, float radius) {
  constexpr float kInset = 0.1f;
  const GridCtrl* map = GridCtrl::Instance();
  center = GetMapPos(center);
  if (!map) return center;
  const std::vector<Vec2i> cells = WalkableCellsAround(*map, center, radius);
  if (cells.empty()) return center;
  const Vec2 corner = RandomOf(cells);
  // The inset keeps the point off the cell's borders: corner (3, 5) gives x from 3.1 to 3.9 and y
  // from 4.1 to 4.9.
  const float x = RandomFloat(kInset, 1 - kInset);
  const float y = RandomFloat(kInset - 1, -kInset);
  return corner + Vec2(x, y);
}

circleIndicator* SpawnCircleIndicator(Vec2 pos, float duration, float scale, int index) {
  auto* indicator = TakePooledAs<circleIndicator, Indicator>(Choose(kCircleLooks, index));
  // When the pool yields null, the caller gets that null too.
  if (indicator) indicator->OnInitialized(duration, pos, scale);
  return indicator;
}

rectIndicator* SpawnRectIndicator(Vec2 centerpos, Vec2 dir, float width, float lenth, float duration, bool horizontal,
                                  int index) {
  auto* indicator = TakePooledAs<rectIndicator, Indicator>(Choose(kRectLooks, index));
  if (indicator) indicator->OnInitialized(width, lenth, duration, centerpos, dir, horizontal);
  return indicator;
}

// The result is the total for all the calls, not an average, and a count of 0 or less calls
// nothing.
double CollulateScriptTime(const Handler<>& action, int counts) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < counts; ++i) action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double CheckScriptTime(const Handler<>& action, int counts, std::string_view tag) {
  const double milliseconds = CollulateScriptTime(action, counts);
  LogInfo("{0}执行时间：{1} 毫秒", tag, milliseconds);
  return milliseconds;
}

}  // namespace StaticFunc
