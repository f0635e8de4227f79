#include "playtest/content_check.h"

#include <nlohmann/json.hpp>

#include "combat/model/stat_config.h"
#include "engine/assets/content.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "game/hub/game_manager.h"
#include "game/registry/registry.h"
#include "game/select/run_choice.h"
#include "playtest/layout_check.h"

namespace {

using Ids = std::vector<std::string>;

/// Gives the ids of their skills.
Ids CheckCharacters() {
  Ids skills;
  for (const auto& [id, character] : GameMgr::Instance().playerStatObjsDic) {
    if (character->Stat_ID != id) LogError("{0}_sc has the Stat_ID {1}", id, character->Stat_ID);
    if (character->Stat_PrefabPath.empty()) LogError("{0} has no skin", id);
    for (const std::string& skin : character->Stat_PrefabPath) NeedTemplate(skin);
    NeedSprite("Avator_" + id);
    if (!character->Skill_ID.empty()) skills.push_back(character->Skill_ID);
  }
  return skills;
}

void CheckItems() {
  const GameMgr& game = GameMgr::Instance();
  for (const auto& [id, prototype] : game.itemDics) GameMgr::GetItemIcon(id);
  for (int i = 0; i < kClassCount; ++i) {
    const std::string weapon = ClassWeapon(i);
    if (!weapon.empty() && !game.itemDics.Contains(weapon)) LogError("The class weapon {0} is not registered", weapon);
  }
}

void CheckMaps(Engine& engine, const Ids& maps) {
  const Ids scenes = AssetNames(Table::Scenes);
  for (const std::string& map : maps) {
    NeedSprite(map);
    if (std::ranges::find(scenes, map) == scenes.end()) {
      LogError("The map {0} has no scene", map);
    } else {
      CheckLayouts(engine, map);
    }
  }
}

Ids EnemyIds() {
  Ids ids;
  for (const std::string& name : AssetNames(Table::ScriptableObjects)) {
    const auto* config = FindConfig<BaseStatScobj>(name);
    if (config && config->stat_entityType != EntityType::Player) ids.push_back(config->Stat_ID);
  }
  return ids;
}

}  // namespace

Report CheckContent() {
  Engine engine;
  CheckAllContent();
  GameMgr::Instance().StartUp();
  const VersionScobj* registry = GameMgr::Instance().versionScobj;
  if (!registry) return Report::object();

  CheckItems();
  CheckMaps(engine, registry->AddMaps);
  return {{"items", registry->AddItems},
          {"consumables", registry->AddConsumables},
          {"characters", registry->AddPlayers},
          {"skills", CheckCharacters()},
          {"maps", registry->AddMaps},
          {"enemies", EnemyIds()},
          {"towers", registry->AddTowers},
          {"upgrades", registry->AddUpgrades},
          {"achievements", registry->AddAchievements}};
}
