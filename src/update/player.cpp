/*
 * Turns requests about the player into calls of the game's operations, found by name and then kept
 * in `player`. The stat functions share `Change` and `Read`, which cache per stat or card, while
 * the actions are cached per operation name.
 */
#include "update/player.h"

namespace HotUpdate {

void PlayerInstance::InvokeAction(const std::string& ID, const Parameters& parames) {
  if (const auto* action = Bound(ActionDics, ID, ID)) (*action)(parames);
}

void PlayerInstance::InvokeAction(const std::string& name) {
  if (const auto* action = Bound(ActionDic, name, name)) (*action)();
}

std::any PlayerInstance::InvokeFunc(const std::string& name, const Parameters& parames) {
  const auto* function = Bound(funcs, name, name);
  return function ? (*function)(parames) : std::any();
}

namespace Player {

PlayerInstance player;

namespace {

// `Passed` comes from the cache's shape: an enumeration goes to the game as its number, a card's
// name as a reference without a copy.
template <class Key, class Passed, class Value>
void Change(PlayerInstance::Cache<Key, void(Passed, Value)>& cache, const char* name, const Key& key, Value value) {
  if (const auto* change = player.Bound(cache, key, name)) (*change)(static_cast<Passed>(key), value);
}

template <class Key, class Passed, class Value>
Value Read(PlayerInstance::Cache<Key, Value(Passed)>& cache, const char* name, const Key& key) {
  const auto* read = player.Bound(cache, key, name);
  return read ? (*read)(static_cast<Passed>(key)) : kMissing;
}

}  // namespace

// The whole object is replaced, since the cached operations belong to the old player. Purchase
// counts and running consumables go with them.
void Init(const Members& instance) { player = PlayerInstance(instance); }

void ChangeStat(Stat stat, int value) { Change(player.SetIntValueDic, "AddStatValue", stat, value); }
void ChangeTempStat(Stat stat, int value) { Change(player.SetTempIntValueDic, "AddTempStatValue", stat, value); }
void ChangeExtraValue(ExtraStat stat, float value) { Change(player.SetExtraValueDic, "AddExtraValue", stat, value); }

void ChanfeSpecialValue(SpecialValue special, float value) {
  Change(player.SetSpecialValueDic, "AddSpecialValue", special, value);
}

void ChangeCardValue(const std::string& name, float value) {
  if (!name.empty()) Change(player.SetCardValueDic, "AddCardValue", name, value);
}

int GetStat(Stat stat) { return Read(player.GetIntValueDic, "GetStatValue", stat); }
int GetBaseStat(Stat stat) { return Read(player.GetBaseIntValueDic, "GetBaseStatValue", stat); }
// With 12 in all and a base of 10 this is 2. When both operations are missing, the two `kMissing`
// cancel out to 0.
int GetTempStat(Stat stat) { return GetStat(stat) - GetBaseStat(stat); }
float GetExtraValue(ExtraStat stat) { return Read(player.GetExtraValueDic, "GetExtraValue", stat); }
float GetSpecialValue(SpecialValue special) { return Read(player.GetSpecialValueDic, "GetSpecialValue", special); }

float GetCardValue(const std::string& name) {
  return name.empty() ? kMissing : Read(player.GetCardValueDic, "GetCardValue", name);
}

void LevelUp() { player.InvokeAction("LevelUp"); }

}  // namespace Player
}  // namespace HotUpdate
