#pragma once

#include <vector>

#include "core/loop/updatable.h"
#include "engine/base/name.h"
#include "engine/scene/component.h"

/// The waves of one kind of enemy. There is no start time: a long first interval with a large negative change holds a
/// kind back.
struct EnemySpawnInfo {
  void Describe(Fields& fields);

  /// Makes the next wave a little larger, and usually sooner.
  void LevelUp();
  int GetSpawnCounts() const;

  Name EnemyID;
  float Enemy_spawnCounts_perWave_min = 0;
  float Enemy_spawnCounts_perWave_max = 0;
  /// Each wave adds a fifteenth of these to the counts, up to four times them.
  float Enemy_spawnCounts_perWave_min_base = 0;
  float Enemy_spawnCounts_perWave_max_base = 0;
  /// Seconds at normal spawn speed.
  float Enemy_spawnInterval = 0;
  float Enemy_spawnIntervalUp = 0;
  float Enemy_minSpawnInterval = 0;
  float spawnTimer = 0;
  int spawnWaves = 0;
};

/// Brings waves at the run's spawn speed, while there is room for them.
class EnemySpawn final : public Component, public IUpdate {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnDisable() override;
  void OnUpdate(float deltaTime) override;

  std::vector<EnemySpawnInfo> spawnEnemies;

 private:
  void Tick();

  float timer = 0;
};
