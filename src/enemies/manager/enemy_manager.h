#pragma once

#include <span>
#include <string>
#include <vector>

#include "combat/model/damage_info.h"
#include "combat/model/damage_type.h"
#include "core/pool/object_pool.h"
#include "core/singletons.h"
#include "engine/base/enum_array.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"

class BaseStatScobj;
class Collider;
class IHitReciver;
class Rouge_Enemy;
class SceneEventObj;
struct RayHit;

/// A map's enemy manager: the run's modifiers, the horde's growth, spawning, the rewards of a kill and the shared ways
/// to hit many targets. Every run has a fresh one.
class EnemyCtrl final : public SingletonMonoDes<EnemyCtrl> {
 public:
  using DamageType = ::DamageType;
  using ExtraStat = ::ExtraStat;

  static constexpr int MaxEnemiesInMap = 400;

  EnemyCtrl();
  void Describe(Fields& fields) override;
  void Init() override;

  // The run's modifiers. A value is stored as it is and held to its limits when read. `Discont` and `Null` read 0 and
  // ignore writes.
  float GetSpecialValue(ExtraStat stat) const;
  void ChangeSpecialValues(ExtraStat stat, float value);
  void SetSpecialValues(ExtraStat stat, float value);
  float TrapPower() const { return GetSpecialValue(ExtraStat::ItemPower); }

  /// The player's multiplier for `Melee` to `Explosion`; always 1 for the other types.
  float GetTypeDmg(DamageType type) const;
  void ChangeTypeDmg(DamageType type, float value);

  // The horde's strength, which grows every minute.
  float GetEnemyPower() const;
  void ChangeEnemyPower(float power) { enemyPower += power; }
  float GetEnemySpawnSpeed() const;
  void ChangeEnemySpawnSpeed(float value) { enemySpawnSpeed += value; }
  float GetEnemyTimeScale() const;
  void ChangeEnemyTimeScale(float value) { enemyTimeScale += value; }
  /// True while the spawners must wait for room.
  bool MaxEnemy() const { return enemiesCount >= enemiesMaxCount; }
  int MaxEnemies() const { return enemiesMaxCount; }
  int EnemiesCount() const { return enemiesCount; }
  int KillenemiesCount() const { return killenemiesCount; }

  bool CanLifeSteal() const { return canlifeSteal; }
  /// A false turns true again by itself after a moment.
  void SetCanLifeSteal(bool allowed);

  const OrderedMap<std::string, int>& ConsumableBuyCount() const { return consumableBuyCount; }
  int GetConsumableBuyCount(const std::string& id) const { return consumableBuyCount.Get(id); }
  void AddConsumableBuyCount(const std::string& id) { ++consumableBuyCount[id]; }

  /// Null for an id that has no config or no template. The config decides whether it is an elite.
  Rouge_Enemy* SpawnEnemy(Name id, Vec2 pos, int level);
  /// Brings an enemy into play, and takes it back to the pool.
  void AddToDic(Rouge_Enemy* enemy);
  void RemoveFromDic(Rouge_Enemy* enemy);
  /// A random place by a spawn point 12 to 24 units from the player. On a map without any, anywhere that far.
  Vec2 GetSpawnPoints() const;
  /// The spawn points whose distance from the player is within the bounds.
  std::vector<Vec2> SpawnPointsAround(float nearest, float farthest) const;

  /// Pays for a finished death, counts it and pools the enemy.
  void OnKillEnemy(Rouge_Enemy* enemy);
  /// Throws a coin from the enemy.
  void DropCoin(int level, int value, const Rouge_Enemy* enemy);
  void AddTempKillCounter(const std::string& id) { ++tmpKillCounter[id]; }
  int GetTempKillCouner(const std::string& id) const { return tmpKillCounter.Get(id); }
  /// Kills of each enemy id in this run.
  const OrderedMap<std::string, int>& GetTmpKillCounter() const { return tmpKillCounter; }

  /// What takes the hits on a collider's node; null for none, or for no collider.
  static IHitReciver* GetHitReciver(const Collider* collider);
  /// Gives the record to each enemy in the circle, or on the segment: to as many as `buffer` holds, nearest first.
  static void CheckEnemiesRangeHit(Vec2 pos, float range, std::span<Collider*> buffer, DmgInfoPtr dmgInfo);
  static void CheckEnemiesLineHit(Vec2 pos, Vec2 endPos, std::span<RayHit> buffer, DmgInfoPtr dmgInfo);
  static void CheckPlayerHit(Vec2 pos, float range, const DmgInfoPtr& dmgInfo);

  /// Starts the scene event whose template has that name, or lengthens it by `addTime` seconds if it is running.
  void AddSceneEventObj(const std::string& name, float addTime);
  /// Hides and forgets it; false if it was not running.
  bool RemoveSceneEvent(const std::string& name);
  /// The running scene events, by the names that started them.
  const OrderedMap<std::string, SceneEventObj*>& SceneEventObjs() const { return sceneEventObjs; }

  /// The run's length in seconds.
  int GameTime = 900;
  /// Waves come at `BaseLevel`, and `BaseLvUp` higher for each minute.
  int BaseLevel = 1;
  int BaseLvUp = 5;
  float BaseEnemyPower = 1;
  float BaseEnemySpd = 1;
  /// The cap on live enemies. Minute m raises it by m times `addenemiesPerMinute`.
  int enemiesMaxCount = 36;
  int addenemiesPerMinute = 24;

  int enemiesCount = 0;
  int killenemiesCount = 0;
  /// The interest that coins earn when the shop closes.
  float GoldIncreasePerMinute = 0.3f;
  /// How many of each nested effect the player is under, by tag.
  OrderedMap<std::string, int> PlayerSpecialTags;
  OrderedMap<std::string, int> consumableBuyCount;
  /// This run's kills by enemy id.
  OrderedMap<std::string, int> tmpKillCounter;
  OrderedMap<std::string, SceneEventObj*> sceneEventObjs;
  std::vector<Vec2> spawnPoints;

 private:
  /// A drop that comes after so many kills, each time after more.
  struct PityDrop {
    /// Counts a kill. True when the drop is due; the next wait is then scaled by `waitFactor`.
    bool CountKill(float waitFactor);

    int firstWait = 0;
    int growth = 0;
    int killsLeft = firstWait;
    int drops = 0;
  };

  struct Kind {
    BaseStatScobj* config = nullptr;
    PoolKey body;
  };

  /// Null for an unknown id.
  const Kind* FindKind(Name id);
  void OnMinutePassed(int minute);
  /// The run's end asks nothing of the manager: all that it holds goes with its scene.
  void OnGameOver() {}
  void PayForKill(const Rouge_Enemy& enemy);
  void RollCoin(const Rouge_Enemy& enemy);

  /// The kinds met so far, by enemy id.
  OrderedMap<Name, Kind> enemiesStatDic;
  EnumArray<ExtraStat, float, kExtraStatCount> extraValues;
  EnumArray<DamageType, float, kMultipliedDamageTypes> DmgTypeBouns;
  float enemySpawnSpeed = 1;
  float enemyPower = 1;
  float enemyTimeScale = 1;
  bool canlifeSteal = true;
  /// Set for a second after the horde has grown, so that one minute counts once.
  bool IsOpen = false;
  PityDrop chests_{.firstWait = 1000, .growth = 50};
  PityDrop fruits_{.firstWait = 600, .growth = 30};
};
