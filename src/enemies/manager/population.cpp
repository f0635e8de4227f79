// How enemies come into play and leave it.

#include "combat/model/stat_config.h"
#include "core/events/events.h"
#include "core/geometry/directions.h"
#include "core/scene/sorting_manager.h"
#include "enemies/enemy.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

// A miss in the cache looks for a config named by the id plus "_sc". Only a usable config is
// stored, so an unknown id is searched for again at each call.
const EnemyCtrl::Kind* EnemyCtrl::FindKind(Name id) {
  if (const Kind* known = enemiesStatDic.Find(id)) return known;
  BaseStatScobj* config = FindConfig<BaseStatScobj>(id.Text() + "_sc");
  if (!config || config->Stat_PrefabPath.empty()) return nullptr;
  return &(enemiesStatDic[id] = {config, PoolKey(config->Stat_PrefabPath[0])});
}

Rouge_Enemy* EnemyCtrl::SpawnEnemy(Name id, Vec2 pos, int level) {
  constexpr int kTopLevel = 999;

  const Kind* kind = FindKind(id);
  Rouge_Enemy* enemy = kind ? TakePooled<Rouge_Enemy>(kind->body) : nullptr;
  if (!enemy) return nullptr;
  // Place and stats are set before `AddToDic`, which announces the enemy and has it stepped;
  // listeners to `EnemySpawned` thus find it ready.
  enemy->node->SetPosition(pos);
  enemy->Init(kind->config, std::clamp(level, 0, kTopLevel));
  AddToDic(enemy);
  return enemy;
}

void EnemyCtrl::AddToDic(Rouge_Enemy* enemy) {
  constexpr int kEnemyGroup = 1;

  Raise(Events::EnemySpawned, enemy);
  StartUpdating(enemy->Entity_ID(), enemy);
  if (SortingMgr* groups = SortingMgr::Instance()) groups->AddTransform(enemy->node, kEnemyGroup);
  enemy->node->SetActive(true);
  ++enemiesCount;
}

// Undoes `AddToDic`. The id must still be the one it was added under, as that is its update tag,
// and stepping ends before the pool gets the enemy back.
void EnemyCtrl::RemoveFromDic(Rouge_Enemy* enemy) {
  StopUpdating(enemy->Entity_ID(), enemy);
  ReturnToPool(enemy);
  --enemiesCount;
}

// Both edges of the ring count as inside. The result may be empty, and the callers bring their own
// fallback.
std::vector<Vec2> EnemyCtrl::SpawnPointsAround(float nearest, float farthest) const {
  const Vec2 player = GameMgr::Instance().PlayerPosition;
  std::vector<Vec2> found;
  for (const Vec2 point : spawnPoints) {
    const float squared = LengthSquared(point - player);
    if (squared >= nearest * nearest && squared <= farthest * farthest) found.push_back(point);
  }
  return found;
}

Vec2 EnemyCtrl::GetSpawnPoints() const {
  constexpr float kNearest = 12, kFarthest = 24;
  constexpr float kScatter = 1.2f;

  if (spawnPoints.empty()) return StaticFunc::GetRandomPos(GameMgr::Instance().PlayerPosition, kNearest, kFarthest);
  const std::vector<Vec2> candidates = SpawnPointsAround(kNearest, kFarthest);
  // With no point inside the ring, the first of all points serves, however far it is from the
  // player.
  return StaticFunc::GetRandomPos(candidates.empty() ? spawnPoints[0] : RandomOf(candidates), 0, kScatter);
}
