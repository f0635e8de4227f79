#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "update/members.h"

namespace HotUpdate {

class HotConsumable;
class PlayerInstance;

/// The player of the current run. A request that the player has no operation for changes nothing and reads `kMissing`.
namespace Player {

inline constexpr int kMissing = -99999;

// Only their numbers reach the game, which may know them under other names.
// clang-format off
enum class Stat {
  stat_max_hp, stat_attack, stat_armor, stat_crit_chance, stat_crit_damage, stat_attack_speed, stat_move_speed,
  stat_dodge, stat_knockback, stat_attack_range, stat_luck, stat_life_regeneration, stat_proj_pirecing,
  stat_proj_count, stat_current_hp, stat_level, stat_size, stat_knockback_def, stat_max_block_rate,
  stat_max_dodge_rate, stat_sprite_basescale
};
enum class ExtraStat {
  DamageBouns, DamageReduction, LifeSteal, LevelUpBouns, LevelUpHpBouns, InummeTime, AutoRecoverSpeed, RecoverHpBouns,
  ExplosionBouns, BurnSpeed, DropGold, GaindExp, RecoverHpWhenBlock, RecoverHpWhenDodge, DoubleExplosionRate,
  ItemPower, Null
};
enum class SpecialValue { EnemyPower, EnemySpawnSpeed, EnemyGlobalTime, TurnSpeed, Grip, MoveSpeedBouns };
// clang-format on

/// Replaced by each `Init`. Before the first, it is a player without any operation.
extern PlayerInstance player;

void Init(const Members& instance);

void ChangeStat(Stat stat, int value);
void ChangeTempStat(Stat stat, int value);
void ChangeExtraValue(ExtraStat stat, float value);
void ChanfeSpecialValue(SpecialValue special, float value);
void ChangeCardValue(const std::string& name, float value);
int GetStat(Stat stat);
int GetBaseStat(Stat stat);
int GetTempStat(Stat stat);
float GetExtraValue(ExtraStat stat);
float GetSpecialValue(SpecialValue special);
float GetCardValue(const std::string& name);
void LevelUp();

}  // namespace Player

/// The game's player as the update code sees it, and what the update code keeps for one run.
class PlayerInstance {
 public:
  /// The operations that have been found so far, by the key that they were first wanted for.
  template <class Key, class Shape>
  using Cache = std::map<Key, std::function<Shape>>;

  explicit PlayerInstance(Members instance = {}) : cachedPlayerInstance(std::move(instance)) {}

  /// Null when the player has no such operation; it is then looked for again next time.
  template <class Key, class Shape>
  const std::function<Shape>* Bound(Cache<Key, Shape>& cache, const Key& key, const std::string& operation) const {
    if (const auto found = cache.find(key); found != cache.end()) return &found->second;
    std::function<Shape> bound = cachedPlayerInstance.Bind<Shape>(operation);
    return bound ? &(cache[key] = std::move(bound)) : nullptr;
  }

  void InvokeAction(const std::string& ID, const Parameters& parames);
  void InvokeAction(const std::string& name);
  /// Empty when the player has no such function.
  std::any InvokeFunc(const std::string& name, const Parameters& parames);

  // By id.
  std::map<std::string, int> ItemBuyCount;
  std::map<std::string, std::shared_ptr<HotConsumable>> currentUpdateItems;

  Cache<std::string, float(const std::string&)> GetCardValueDic;
  Cache<std::string, void(const std::string&, float)> SetCardValueDic;
  Cache<Player::ExtraStat, float(int)> GetExtraValueDic;
  Cache<Player::ExtraStat, void(int, float)> SetExtraValueDic;
  Cache<Player::Stat, int(int)> GetBaseIntValueDic, GetIntValueDic;
  Cache<Player::Stat, void(int, int)> SetTempIntValueDic, SetIntValueDic;
  Cache<Player::SpecialValue, float(int)> GetSpecialValueDic;
  Cache<Player::SpecialValue, void(int, float)> SetSpecialValueDic;

 private:
  Cache<std::string, void()> ActionDic;
  Cache<std::string, void(const Parameters&)> ActionDics;
  Cache<std::string, std::any(const Parameters&)> funcs;
  Members cachedPlayerInstance;
};

}  // namespace HotUpdate
