#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/data.h"
#include "engine/base/format.h"

class Entity;
class Hot_Consumable;
class Members;
class Rouge_Item;
class Rouge_Item_Mgr;

/// The content registry: the ids of everything in the game. An id names both its class (`id_script`) and its config
/// (`id_sc`). The game's is `GameMgr::versionScobj`.
class VersionScobj final : public Config {
 public:
  void Describe(Fields& fields) override;

  /// Fills the tables of `GameMgr`, once per process.
  void OnInit();

  /// A new item for `user`, which stays until the scene goes; a plain consumable if the id has no class. Null, with an
  /// error, when it has no config.
  Rouge_Item* CreateItem(Entity* user, Rouge_Item_Mgr* container, const std::string& id) const;
  /// Null when the update code is not loaded, or cannot make it.
  std::shared_ptr<Hot_Consumable> CreateHotItem(const std::string& id) const;

  /// A consumable's description in the current language, made from its config; empty for any other id.
  std::string GetItemDescription(const std::string& id) const;
  /// The experience needed to leave `level`, at the current difficulty.
  static int GetExp(int level);
  std::string GetMapName(const std::string& map, bool chinese) const;

  std::string version;
  std::vector<std::string> AddItems;
  std::vector<std::string> AddConsumables;
  std::vector<std::string> AddHotConsumables;
  std::vector<std::string> AddProjectiles;
  std::vector<std::string> AddPlayers;
  std::vector<std::string> AddAchievements;
  std::vector<std::string> AddUpgrades;
  std::vector<std::string> AddTowers;
  std::vector<std::string> RemoveItemInTowerGame;
  /// Scene names, in the order in which wins unlock them, and their titles.
  std::vector<std::string> AddMaps, AddMapsName, AddMapsNameEn;
  /// How many slots the player has for items.
  int maxSlot = 0;

  /// The line of `id` in the list under `key`, or else the list's.
  const Data& WhereIs(std::string_view key, std::string_view id) const;
  /// Reports a missing `config` at the line of `id`.
  template <class T>
  T* NeedListed(std::string_view key, std::string_view id, const std::string& config,
                Table table = Table::ScriptableObjects) const {
    T* found = FindConfig<T>(config, table);
    if (!found) WhereIs(key, id).Fail(key, Format("{0} has no {1} \"{2}\"", id, NameOfClass(typeid(T)).Text(), config));
    return found;
  }

 private:
  bool AddPrototype(std::string_view key, const std::string& id) const;
  void InitItems() const;
  void InitHotConsumables();
  void InitProjectileInfos() const;
  void InitPlayerInfos() const;
  void InitUpgrades() const;
  void InitAchievement() const;

  std::function<Members(const std::string&)> CreateHotFunc;
};
