/*
 * Keeps the player's progress in live fields between a load and a save. `Load` parses the stored
 * text and `Adopt` spreads it over those fields; play then changes the fields, and `Save` gathers
 * them again through `Snapshot`. `mSaveData` is therefore the state at the last load or save, not
 * the present one. `Save` also writes the settings that are in memory, so they have to be loaded
 * before it is called.
 */
#include "game/records/save_data.h"

#include "core/events/events.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/platform/preferences.h"
#include "game/records/record_json.h"
#include "game/records/settings.h"

namespace {

constexpr const char* kAchievementsKey = "Achievements";
constexpr char kSaveKey[] = "SaveFile";
constexpr char kUnreadableSaveKey[] = "SaveFile.unreadable";

int NotNegative(int count) { return std::max(count, 0); }

void Increase(int& total, int amount = 1) { total = SaturatingAdd(total, amount); }

// The first value for an id stands even if it is negative, since it serves as its own fallback.
// The right side of the assignment is evaluated before `table[id]` creates the entry, so a new id
// is still missing when `Get` looks for it.
template <class Value>
void KeepBest(OrderedMap<std::string, Value>& table, const std::string& id, Value value) {
  table[id] = std::max(table.Get(id, value), value);
}

// Entries with equal values keep the order that they had.
void SortLargestFirst(auto& table) {
  std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
}

}  // namespace

void SaveDataManager::Load() {
  Preferences& preferences = Preferences::Current();
  const std::string text = preferences.Text(kSaveKey);
  const std::optional<SaveData> record = FromJson<SaveData>(text);
  // Empty text means that nothing has been saved yet, which is not an error.
  recordUnreadable_ = !record && !text.empty();
  if (recordUnreadable_) {
    LogWarning("The save cannot be read; it is kept under \"{0}\"", kUnreadableSaveKey);
    // Copied now because the next `Save` overwrites the text under the usual key.
    preferences.SetText(kUnreadableSaveKey, text);
  }
  isFirstInGame = !record;
  mSaveData = record.value_or(SaveData());
  Adopt(mSaveData);
  mAchievementCounter = CountersFromJson(preferences.Text(kAchievementsKey));
  for (auto& [id, progress] : mAchievementCounter) progress = NotNegative(progress);
}

// Every count below only ever grows from 0 in play, so a negative one was written by hand, and a refund or a price
// computed from it would take coins away. The upper bounds of the upgrade levels are the upgrades' own.
void SaveDataManager::Adopt(const SaveData& record) {
  // An amount that differs from the present one is announced here, before the fields below are
  // filled.
  SetCoin(NotNegative(record.Coin));
  PowerUpCostCoin = NotNegative(record.PowerUpCostCoin);
  WinSummary = NotNegative(record.WinSummary);
  LoseSummary = NotNegative(record.LoseSummary);

  // The shortest list decides, so that no index runs past an end: with 3 ids, 3 win counts and 2
  // loss counts, two characters are taken.
  const int characters =
      std::min({Count(record.PlayerID), Count(record.PlayerWinCount), Count(record.PlayerLoseCount)});
  for (int i = 0; i < characters; ++i) {
    const int wins = NotNegative(record.PlayerWinCount[i]), losses = NotNegative(record.PlayerLoseCount[i]);
    // The number of runs is not stored but rebuilt: 3 wins and 4 losses make 7 runs.
    CharacterPlayCounter[record.PlayerID[i]] = {wins, losses, SaturatingAdd(wins, losses)};
  }
  powerUpLevels.clear();
  const int upgrades = std::min(Count(record.PowerUpID), Count(record.PowerUpLevel));
  for (int i = 0; i < upgrades; ++i) powerUpLevels[record.PowerUpID[i]] = NotNegative(record.PowerUpLevel[i]);
  UnLockCharacter.insert(record.UnlockCharacters.begin(), record.UnlockCharacters.end());
}

bool SaveDataManager::Save() {
  // The copy that `GetSaveData` hands out is renewed even when the write then fails.
  mSaveData = Snapshot();
  Preferences::Current().SetText(kSaveKey, ToJson(mSaveData));
  Preferences::Current().SetText(kAchievementsKey, ToJson(mAchievementCounter));
  // Saving the settings writes out all of the preferences, so both records reach the disk together.
  return SettingManager::Instance().SaveSettings();
}

// The parallel lists grow together, one entry to each per turn of the loop, which keeps them at
// the equal lengths that `Adopt` pairs up by index.
SaveData SaveDataManager::Snapshot() const {
  SaveData record;
  record.Coin = coin_;
  record.PowerUpCostCoin = PowerUpCostCoin;
  record.WinSummary = WinSummary;
  record.LoseSummary = LoseSummary;
  for (const auto& [id, count] : CharacterPlayCounter) {
    record.PlayerID.push_back(id);
    record.PlayerWinCount.push_back(count.wins);
    record.PlayerLoseCount.push_back(count.losses);
  }
  for (const auto& [id, level] : powerUpLevels) {
    record.PowerUpID.push_back(id);
    record.PowerUpLevel.push_back(level);
  }
  record.UnlockCharacters.assign(UnLockCharacter.begin(), UnLockCharacter.end());
  return record;
}

std::string SaveDataManager::GetSaveFolder() { return AssetFolder().parent_path().string(); }

// The new value is in place before the announcement, so a listener that asks for `Coin` gets it.
// Setting the same amount announces nothing.
void SaveDataManager::SetCoin(int value) {
  if (value == coin_) return;
  coin_ = value;
  Raise(Events::SavedCoinsChanged, value);
}

void SaveDataManager::AddCoin(int amount) { SetCoin(SaturatingAdd(coin_, amount)); }

// The levels and the cost are cleared before the coins are paid, so listeners to the coin change
// see the finished reset, and a second call refunds 0. With 50 coins and 300 spent, the player
// ends with 350 and no upgrades.
void SaveDataManager::ResetPowerUp() {
  powerUpLevels.clear();
  AddCoin(std::exchange(PowerUpCostCoin, 0));
}

// An id that is new starts from zeros. The result goes into the overall total and into the
// character's own counts.
void SaveDataManager::AddPlayerResult(const std::string& id, bool win) {
  PlayCount& count = CharacterPlayCounter[id];
  Increase(win ? WinSummary : LoseSummary);
  Increase(win ? count.wins : count.losses);
  Increase(count.runs);
}

void SaveDataManager::SetItemBestDps(const std::string& id, float dps) { KeepBest(ItemBestDps, id, dps); }

// Runs of 70 and then 40 leave a total of 110 and a best of 70.
void SaveDataManager::SetItemSumDamage(const std::string& id, int damage) {
  Increase(ItemSumDamage[id], damage);
  KeepBest(ItemBestDamage, id, damage);
}

void SaveDataManager::SetBuyItemCount(const std::string& id, int count) { Increase(ItemBuyCount[id], count); }

void SaveDataManager::SortAll() {
  SortLargestFirst(ItemBestDamage);
  SortLargestFirst(ItemBestDps);
  SortLargestFirst(ItemSumDamage);
  SortLargestFirst(ItemBuyCount);
  LogInfo("Sorted");
}

void SaveDataManager::SetAchievementLevel(const std::string& id) { Increase(mAchievementCounter[id]); }

// The count by id lasts as long as the process, while the total goes into the save.
void SaveDataManager::AddPlayerWin(const std::string& id) {
  Increase(mPlayerWinCounter[id]);
  Increase(WinSummary);
}

void SaveDataManager::AddPlayerLose(const std::string& id) {
  Increase(mPlayerLoseCounter[id]);
  Increase(LoseSummary);
}

void SaveDataManager::AddKillEnemiesCounter(const std::string& id, int kills) {
  Increase(mKillEnemiesCounter[id], kills);
}
