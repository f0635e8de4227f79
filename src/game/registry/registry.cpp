/*
 * Turns lists of content ids into the lookup tables of `GameMgr`, and makes items from ids on
 * request. `Describe` reads and checks the lists, and `OnInit` then walks them, finding the config
 * of an id by adding a suffix to it. An id whose config is missing is reported at the line that
 * lists it, and loading goes on with the next. The tables hold shared prototypes and config
 * pointers, while `CreateItem` makes a new object on each call. Hot consumables are made by the
 * update code instead, but join the same item table and consumable set.
 */
#include "game/registry/registry.h"

#include <set>

#include "combat/model/stat_config.h"
#include "combat/projectiles/projectile_config.h"
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/bridge/hot_consumable.h"
#include "game/bridge/update_code.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"
#include "game/registry/consumable_text.h"
#include "items/consumables/consumable.h"
#include "items/item/item_config.h"
#include "items/item/item_parts.h"
#include "player/skills/skill_config.h"

namespace {

// Each step of difficulty away from the baseline changes the level-dependent part of the cost by
// 7.5%.
constexpr float kExpPerDifficulty = 0.075f;
constexpr float kExpOfFirstLevel = 10;

/// A key with nothing under it is an empty list.
void ReadIds(Fields& fields, std::string_view key, std::vector<std::string>& ids) {
  const Data* data = fields.Take(key);
  if (!data || data->kind == Data::Kind::Nothing) return;
  fields(key, ids);
  // The views point into `ids`, which must not change while the set is in use. A repeated id is
  // reported but stays in the list.
  std::set<std::string_view> seen;
  for (const std::string& id : ids) fields.Check(seen.insert(id).second, key, id + " is listed twice");
}

std::string ScriptOf(const std::string& id) { return id + "_script"; }

// Falls back to a plain `Consumable` when no class is registered for the id, so the result is
// never null.
std::shared_ptr<Rouge_Item> NewItem(const std::string& id) {
  if (std::unique_ptr<Rouge_Item> item = Create<Rouge_Item>(ScriptOf(id))) return item;
  return std::make_shared<Consumable>();
}

}  // namespace

const Data& VersionScobj::WhereIs(std::string_view key, std::string_view id) const {
  const Data& list = Where(key);
  const auto entry = std::ranges::find(list.items, id, &Data::text);
  return entry != list.items.end() ? *entry : list;
}

// True only if the config exists and `itemDics` takes the item. Without a config the id never
// reaches the table.
bool VersionScobj::AddPrototype(std::string_view key, const std::string& id) const {
  const std::shared_ptr<Rouge_Item> item = NewItem(id);
  item->itemScobj = NeedListed<ItemScobj>(key, id, id + "_sc");
  return item->itemScobj && GameMgr::Instance().itemDics.Add(id, item);
}

void VersionScobj::Describe(Fields& fields) {
  FIELDS(version, maxSlot);
  ReadIds(fields, "AddItems", AddItems);
  ReadIds(fields, "AddConsumables", AddConsumables);
  ReadIds(fields, "AddHotConsumables", AddHotConsumables);
  ReadIds(fields, "AddProjectiles", AddProjectiles);
  ReadIds(fields, "AddPlayers", AddPlayers);
  ReadIds(fields, "AddAchievements", AddAchievements);
  ReadIds(fields, "AddUpgrades", AddUpgrades);
  ReadIds(fields, "AddTowers", AddTowers);
  ReadIds(fields, "RemoveItemInTowerGame", RemoveItemInTowerGame);
  ReadIds(fields, "AddMaps", AddMaps);
  ReadIds(fields, "AddMapsName", AddMapsName);
  ReadIds(fields, "AddMapsNameEn", AddMapsNameEn);
  // `GetMapName` pairs maps with titles by index, so the lists must be equally long.
  fields.Check(AddMapsName.size() == AddMaps.size(), "AddMapsName", "needs one name for each map");
  fields.Check(AddMapsNameEn.size() == AddMaps.size(), "AddMapsNameEn", "needs one name for each map");
  fields.Check(maxSlot >= 1, "maxSlot", "must be at least 1");
}

void VersionScobj::OnInit() {
  // Items go in before hot consumables, which assign over any `itemDics` entry of the same id.
  InitItems();
  InitProjectileInfos();
  InitPlayerInfos();
  InitUpgrades();
  InitHotConsumables();
  InitAchievement();
  GameMgr::Instance().MaxSlot = maxSlot;
}

void VersionScobj::InitItems() const {
  for (const std::string& id : AddItems) {
    // Without this test `NewItem` would quietly turn an item that lacks its class into a plain
    // consumable. The list of consumables below needs no such test, because there the fallback is
    // wanted.
    if (IsRegisteredClass(ScriptOf(id))) {
      AddPrototype("AddItems", id);
    } else {
      WhereIs("AddItems", id).Fail("AddItems", Format("the item {0} has no class {1}", id, ScriptOf(id)));
    }
  }
  for (const std::string& id : AddConsumables) {
    if (AddPrototype("AddConsumables", id)) GameMgr::Instance().consunables.insert(id);
  }
}

void VersionScobj::InitHotConsumables() {
  UpdateCode::AttachHost();
  CreateHotFunc = UpdateCode::Bind<Members(const std::string&)>("ItemMgr", "InitItem");
  GameMgr& game = GameMgr::Instance();
  for (const std::string& id : AddHotConsumables) {
    // The first id that the update code does not know ends the loop, so the ids after it are not
    // tried. An id that is known but cannot be made is only logged.
    if (!UpdateCode::FindType(id)) break;
    LogInfo("HotItem:{0}", id);
    if (const std::shared_ptr<Hot_Consumable> item = CreateHotItem(id)) {
      // Both tables share one object.
      game.itemDics[id] = game.hotConsumablesDic[id] = item;
      game.consunables.insert(id);
    } else {
      LogError("The update code cannot make {0}", id);
    }
  }
}

void VersionScobj::InitProjectileInfos() const {
  for (const std::string& id : AddProjectiles) {
    const std::string config = "ScriptableObject/Proj/" + id + "_sc";
    // An id without a config still gets an entry, which holds null.
    GameMgr::Instance().ProjDics[id] = NeedListed<Proj_scobj>("AddProjectiles", id, config, Table::Resources);
  }
}

void VersionScobj::InitPlayerInfos() const {
  GameMgr& game = GameMgr::Instance();
  for (const std::string& id : AddPlayers) {
    BaseStatScobj* character = NeedListed<BaseStatScobj>("AddPlayers", id, id + "_sc");
    if (!character) continue;
    game.playerStatObjsDic[id] = character;
    // A character with no skill id gets no entry in `playerSkillDic`, whereas one whose skill
    // config is missing gets a null entry and an error.
    if (character->Skill_ID.empty()) continue;
    auto* skill = FindConfig<SkillScobj>(character->Skill_ID + "_sc");
    if (!skill) character->Where("Skill_ID").Fail("Skill_ID", "there is no skill " + character->Skill_ID + "_sc");
    game.playerSkillDic[id] = skill;
  }
}

void VersionScobj::InitUpgrades() const {
  for (const std::string& id : AddUpgrades) {
    const auto* config = NeedListed<PowerUpSc>("AddUpgrades", id, id + "_sc");
    // An id without a config takes no place, so positions in `powerUps` can differ from those in
    // `AddUpgrades`.
    if (config) GameMgr::Instance().powerUps.emplace_back(*config);
  }
}

void VersionScobj::InitAchievement() const {
  for (const std::string& id : AddAchievements) {
    // These configs carry a prefix too: the id `Win` would need `Icon_Win_sc`.
    const auto* config = NeedListed<AchievementScobj>("AddAchievements", id, "Icon_" + id + "_sc");
    if (config) GameMgr::Instance().achievements.emplace_back(*config);
  }
}

Rouge_Item* VersionScobj::CreateItem(Entity* user, Rouge_Item_Mgr* container, const std::string& id) const {
  ItemScobj* config = NeedConfig<ItemScobj>(id + "_sc");
  // Without one of its parts the script would come to take nothing and use it.
  if (!config || !HasItsParts(*config, id)) return nullptr;
  const std::shared_ptr<Rouge_Item> item = NewItem(id);
  // The scene's hold keeps the item alive after this function returns. The caller gets a plain
  // pointer and must not delete it.
  Scene::Current().Hold(item);
  item->InitItem(user, container, config);
  return item.get();
}

std::shared_ptr<Hot_Consumable> VersionScobj::CreateHotItem(const std::string& id) const {
  // `CreateHotFunc` is empty until `InitHotConsumables` has bound it, and calling an empty
  // `std::function` would throw.
  const Members object = CreateHotFunc ? CreateHotFunc(id) : Members();
  return object ? std::make_shared<Hot_Consumable>(object) : nullptr;
}

std::string VersionScobj::GetItemDescription(const std::string& id) const {
  const GameMgr& game = GameMgr::Instance();
  // `consunables` holds hot ids as well; one without an `_sc` config gives an empty description.
  const ItemScobj* config = game.consunables.contains(id) ? FindConfig<ItemScobj>(id + "_sc") : nullptr;
  return config ? AutoItemDes(*config, *game.statName, CurrentLanguage()) : std::string();
}

// The cost is factor × (2 × level)² + 10, and difficulty does not scale the 10. Level 3 costs 36 +
// 10 = 46 at the baseline; two steps above it, the factor 1.15 gives 51.4 before `Cut`.
int VersionScobj::GetExp(int level) {
  const float factor = 1 + kExpPerDifficulty * (GameMgr::Instance().GameDiffyculty - SettingMgr::kBaselineDifficulty);
  const float doubled = 2.f * level;
  return Cut(factor * (doubled * doubled) + kExpOfFirstLevel);
}

std::string VersionScobj::GetMapName(const std::string& map, bool chinese) const {
  const std::vector<std::string>& names = chinese ? AddMapsName : AddMapsNameEn;
  // A map that is not listed gives the index `AddMaps.size()`, which is past the end of a title
  // list of the same length, so the scene name itself comes back.
  const std::size_t index = std::find(AddMaps.begin(), AddMaps.end(), map) - AddMaps.begin();
  return index < names.size() ? names[index] : map;
}

REGISTER_CLASS(VersionScobj);
