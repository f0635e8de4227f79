/*
 * Sends enemies in waves, each kind on its own timer. `OnUpdate` scales the frame time by the
 * horde's spawn speed and turns it into ticks of a tenth of a second; `Tick` advances the kinds,
 * and one whose interval is full levels up and then brings its wave through `EnemyCtrl`. While the
 * horde is full or the speed is almost zero, this clock stands still, so waves are put off, not
 * skipped.
 */
#include "enemies/spawning/spawner.h"

#include "combat/model/stat_config.h"
#include "core/geometry/directions.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"

REGISTER_CLASS(EnemySpawn);

namespace {

const Name kUpdateTag = "EnemiesSpawn";
constexpr float kTickSeconds = 0.1f;

// Each wave adds a fifteenth of the base, up to four times the base: from 3 it goes to 3.2, then
// 3.4, and stops at 12.
float Grown(float count, float base) { return std::min(4 * base, count + base / 15); }

int WaveLevel(const EnemyCtrl& horde) {
  const UIManager* hud = UIManager::Instance();
  const int minute = hud ? Floor(hud->cur_time / 60) : 0;
  // With `BaseLevel` 2 and `BaseLvUp` 3, minute 4 gives 14 before the random shift. An early
  // negative sum becomes 0.
  return std::max(0, horde.BaseLevel + horde.BaseLvUp * minute + RandomInt(-3, 3));
}

void BringWave(const EnemySpawnInfo& kind, EnemyCtrl& horde) {
  constexpr float kNearest = 10, kFarthest = 20;
  constexpr float kScatter = 1, kLoneScatter = 1.2f, kTowerScatter = 1.4f;

  if (horde.spawnPoints.empty()) return;
  // Drawn once, so all enemies of a wave share a level.
  const int level = WaveLevel(horde);
  const auto spawnBy = [&](Vec2 point, float scatter) {
    horde.SpawnEnemy(kind.EnemyID, StaticFunc::GetRandomPos(point, 0, scatter), level);
  };

  const bool towerMode = GameMgr::Instance().TowerGameMode;
  // In tower mode every point is open, whatever its distance from the player.
  const std::vector<Vec2> points = towerMode ? horde.spawnPoints : horde.SpawnPointsAround(kNearest, kFarthest);
  // With no point in the ring, a single enemy comes at the first point instead of a whole wave.
  if (points.empty()) return spawnBy(horde.spawnPoints[0], kLoneScatter);
  // The count is drawn anew for each enemy, which favours the low end of its range.
  for (int i = 0; i < kind.GetSpawnCounts(); ++i) spawnBy(RandomOf(points), towerMode ? kTowerScatter : kScatter);
}

}  // namespace

void EnemySpawnInfo::Describe(Fields& fields) {
  FIELDS(EnemyID, Enemy_spawnCounts_perWave_min, Enemy_spawnCounts_perWave_max, Enemy_spawnInterval);
  // Unless the file says otherwise, counts grow from where they start and the interval stays.
  Enemy_spawnCounts_perWave_min_base = Enemy_spawnCounts_perWave_min;
  Enemy_spawnCounts_perWave_max_base = Enemy_spawnCounts_perWave_max;
  FIELDS(Enemy_spawnCounts_perWave_min_base, Enemy_spawnCounts_perWave_max_base, Enemy_spawnIntervalUp,
         Enemy_minSpawnInterval);
  fields.Check(FindConfig<BaseStatScobj>(EnemyID.Text() + "_sc"), "EnemyID", "has no config");
}

void EnemySpawnInfo::LevelUp() {
  // The change is added, so a negative value shortens the interval: 10 with -0.5 becomes 9.5. The
  // minimum is the floor.
  Enemy_spawnInterval = std::max(Enemy_minSpawnInterval, Enemy_spawnInterval + Enemy_spawnIntervalUp);
  spawnTimer = 0;
  ++spawnWaves;
  Enemy_spawnCounts_perWave_min = Grown(Enemy_spawnCounts_perWave_min, Enemy_spawnCounts_perWave_min_base);
  Enemy_spawnCounts_perWave_max = Grown(Enemy_spawnCounts_perWave_max, Enemy_spawnCounts_perWave_max_base);
}

int EnemySpawnInfo::GetSpawnCounts() const {
  // The bounds are fractions so that small growth adds up over the waves; only the drawn number is
  // cut to a whole one.
  return Cut(RandomFloat(Enemy_spawnCounts_perWave_min, Enemy_spawnCounts_perWave_max));
}

void EnemySpawn::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(spawnEnemies);
}

void EnemySpawn::OnStart() { StartUpdating(kUpdateTag, this); }
void EnemySpawn::OnDisable() { StopUpdating(kUpdateTag, this); }

void EnemySpawn::OnUpdate(float deltaTime) {
  constexpr float kSlowest = 0.01f;

  const EnemyCtrl& horde = *EnemyCtrl::Instance();
  const float speed = horde.GetEnemySpawnSpeed();
  if (horde.MaxEnemy() || speed < kSlowest) return;
  // A speed of 2 makes the waves come twice as fast.
  timer += speed * deltaTime;
  if (timer < kTickSeconds) return;
  // Subtracting keeps the remainder. At most one tick runs in a call, so the surplus of a long
  // frame is worked off in the following ones.
  timer -= kTickSeconds;
  Tick();
}

void EnemySpawn::Tick() {
  for (EnemySpawnInfo& kind : spawnEnemies) {
    kind.spawnTimer += kTickSeconds;
    if (kind.spawnTimer < kind.Enemy_spawnInterval) continue;
    // Levelling up comes first, so even the first wave uses counts that have grown by one step.
    kind.LevelUp();
    BringWave(kind, *EnemyCtrl::Instance());
  }
}
