/*
 * Audits the assets, then starts the game's data up, checks the layouts of each registered map and
 * reports the ids of all content by kind. The audit comes first and ends the check if it finds
 * anything, so an empty report means that it failed.
 */
#include "playtest/content_check.h"

#include <nlohmann/json.hpp>

#include "combat/model/stat_config.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "game/hub/game_manager.h"
#include "game/registry/content_audit.h"
#include "game/registry/registry.h"
#include "playtest/layout_check.h"

namespace {

using Ids = std::vector<std::string>;

Ids SkillIds() {
  Ids skills;
  for (const auto& [id, character] : GameMgr::Instance().playerStatObjsDic) skills.push_back(character->Skill_ID);
  return skills;
}

Ids EnemyIds() {
  Ids ids;
  for (const std::string& name : AssetNames(Table::ScriptableObjects)) {
    // The table holds configs of other kinds too, for which the lookup gives null. Players are
    // left out here because the report lists them as characters.
    const auto* config = FindConfig<BaseStatScobj>(name);
    if (config && config->stat_entityType != EntityType::Player) ids.push_back(config->Stat_ID);
  }
  return ids;
}

}  // namespace

Report CheckContent() {
  Engine engine;
  // What is wrong already shows, and a run on it could only crash.
  if (AuditContent() > 0) return Report::object();
  // The registry is read only after this, and the engine above has to outlive everything that
  // follows.
  GameMgr::Instance().StartUp();
  const VersionScobj& registry = *GameMgr::Instance().versionScobj;
  for (const std::string& map : registry.AddMaps) CheckLayouts(engine, map);
  return {{"items", registry.AddItems},
          {"consumables", registry.AddConsumables},
          {"characters", registry.AddPlayers},
          {"skills", SkillIds()},
          {"maps", registry.AddMaps},
          {"enemies", EnemyIds()},
          {"towers", registry.AddTowers},
          {"upgrades", registry.AddUpgrades},
          {"achievements", registry.AddAchievements}};
}
