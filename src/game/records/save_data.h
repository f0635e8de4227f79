#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/singletons.h"
#include "engine/base/ordered_map.h"
#include "game/registry/item_description.h"

/// The stored progress, one key for each field. The `Player` lists are parallel, and so are the `PowerUp` lists.
struct SaveData {
  int Coin = 0;
  int PowerUpCostCoin = 0;
  float GameTime = 0;
  int WinSummary = 0;
  int LoseSummary = 0;
  std::vector<std::string> PlayerID;
  std::vector<int> PlayerWinCount;
  std::vector<int> PlayerLoseCount;
  std::vector<std::string> PowerUpID;
  std::vector<int> PowerUpLevel;
  std::vector<std::string> UnlockCharacters;
};

/// What the player keeps between runs, and statistics that last only as long as the process.
class SaveDataManager final : public Singleton<SaveDataManager> {
 public:
  using Counters = OrderedMap<std::string, int>;

  struct PlayCount {
    int wins = 0, losses = 0, runs = 0;
    bool operator==(const PlayCount&) const = default;
  };

  /// Text that does not parse is kept aside under another key and counts as a first start.
  void Load();
  /// Writes the progress and the settings. False when they could not be written.
  bool Save();
  const SaveData& GetSaveData() const { return mSaveData; }
  /// Whether `Load` found a record that it could not read.
  bool RecordUnreadable() const { return recordUnreadable_; }
  static std::string GetSaveFolder();

  int Coin() const { return coin_; }
  /// Announces a change on the global bus.
  void SetCoin(int value);
  /// Saturates.
  void AddCoin(int amount);

  int GetPowerUpLevels(const std::string& id) const { return powerUpLevels.Get(id); }
  void SetPowerUpLevels(const std::string& id, int level) { powerUpLevels[id] = level; }
  /// Forgets every upgrade and refunds what they cost.
  void ResetPowerUp();
  void AddPlayerResult(const std::string& id, bool win);

  /// Keeps the best.
  void SetItemBestDps(const std::string& id, float dps);
  /// Adds one run's damage to the total, and keeps the best.
  void SetItemSumDamage(const std::string& id, int damage);
  /// Adds to the count.
  void SetBuyItemCount(const std::string& id, int count);
  int GetItemSumDamage(const std::string& id) const { return ItemSumDamage.Get(id); }
  int GetItemBestDamage(const std::string& id) const { return ItemBestDamage.Get(id); }
  float GetItemBestDPS(const std::string& id) const { return ItemBestDps.Get(id); }
  int GetBuyItemCount(const std::string& id) const { return ItemBuyCount.Get(id); }
  /// Orders the four item tables by value, largest first.
  void SortAll();

  // Asking for a counter creates it.
  int GetAchievementLevel(const std::string& id) { return mAchievementCounter[id]; }
  int GetPlayerWin(const std::string& id) { return mPlayerWinCounter[id]; }
  int GetPlayerLose(const std::string& id) { return mPlayerLoseCounter[id]; }
  int GetKillEnemiesCounter(const std::string& id) { return mKillEnemiesCounter[id]; }
  /// Adds one.
  void SetAchievementLevel(const std::string& id);
  void AddPlayerWin(const std::string& id);
  void AddPlayerLose(const std::string& id);
  void AddKillEnemiesCounter(const std::string& id, int kills);
  void UnlockItem(const std::string& id) { mUnlockedItems.insert(id); }

  // Stored.
  int PowerUpCostCoin = 0;
  int WinSummary = 0;
  int LoseSummary = 0;
  Counters powerUpLevels;
  std::set<std::string> UnLockCharacter;
  OrderedMap<std::string, PlayCount> CharacterPlayCounter;
  /// Under a key of its own, beside the record.
  Counters mAchievementCounter;

  // Not stored.
  bool isFirstInGame = false;
  OrderedMap<std::string, float> ItemBestDps;
  Counters ItemSumDamage, ItemBestDamage, ItemBuyCount;
  int DealDamageSummary = 0, TakeDamageSummary = 0, RecoverSummary = 0, KillSummary = 0;
  int CostPtSummary = 0, RefreshSummary = 0, CoinSummary = 0;
  float MoveSummary = 0, BestMoveSummary = 0;
  int BestRecover = 0, BestDealDamage = 0, BestTakeDamage = 0, CompeleteAchievement = 0;
  Counters mKillEnemiesCounter, mPlayerWinCounter, mPlayerLoseCounter;
  OrderedMap<std::string, ItemDescription> items;
  std::set<std::string> mUnlockedItems;

 private:
  void Adopt(const SaveData& record);
  SaveData Snapshot() const;

  int coin_ = 0;
  bool recordUnreadable_ = false;
  /// The record that was read or written last.
  SaveData mSaveData;
};
