/*
 * Checks that what the content refers to by name exists, so that a broken name shows up in an
 * audit and not in the middle of a run. `AuditContent` starts from the registry and follows its
 * lists to items, characters, projectiles and maps, and from a map's scene on to its enemies,
 * bosses and props. Many names are built from an id by a fixed pattern, so the patterns here have
 * to match those by which the game takes the same things. Findings are reported where the content
 * is written, and the result is the rise in the count of logged errors.
 */
#include "game/registry/content_audit.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "combat/model/stat_config.h"
#include "combat/projectiles/projectile_config.h"
#include "core/pool/object_pool.h"
#include "core/scene/map_needs.h"
#include "engine/assets/engine_settings.h"
#include "engine/assets/sprite.h"
#include "engine/base/factory.h"
#include "engine/base/log.h"
#include "game/progress/achievement.h"
#include "game/progress/upgrade.h"
#include "game/registry/registry.h"
#include "game/registry/stat_names.h"
#include "game/select/run_choice.h"
#include "items/item/item_config.h"
#include "items/item/item_parts.h"
#include "player/skills/skill_config.h"

namespace {

constexpr char kRegistry[] = "version_sc";

// One name can stand for several sprites, and these may lie on different pages. The set keeps a
// page once however many sprites share it.
void AddPagesOfSequence(const std::string& name, std::set<std::string>& pages) {
  for (const Sprite* sprite : FindSequence(name)) pages.insert(AtlasPages()[sprite->page]);
}

/// Adds the atlas pages of the sprites that `node` and all within it name, one name or a list of them: an animation
/// lists its frames one by one.
void AddPagesDrawn(const Data& node, std::set<std::string>& pages) {
  if (node.key == "sprite" || node.key == "sprites") {
    if (node.kind == Data::Kind::Scalar) AddPagesOfSequence(node.text, pages);
    if (node.kind == Data::Kind::List) {
      for (const Data& frame : node.items) {
        if (frame.kind == Data::Kind::Scalar) AddPagesOfSequence(frame.text, pages);
      }
    }
  }
  // Goes down through whatever the node holds, so a sprite is found at any depth, in a component
  // or in a child node.
  for (const Data& child : node.items) AddPagesDrawn(child, pages);
}

/// The templates that the item's script takes, and any other that lies among them.
std::vector<const Template*> TemplatesOfItem(std::string_view id) {
  // A set, because a part that the script takes usually lies in the item's folder too and would
  // otherwise be checked twice.
  std::set<std::string> names;
  for (const auto& [owner, suffix] : ItemParts::All()) {
    if (owner == id) names.insert(ItemPartPath(id, suffix));
  }
  // Folders are written in any case: "Item_Plane" holds the plane of Item_plane.
  const auto lowered = [](std::string text) {
    // Takes an unsigned char because `tolower` is undefined for negative values, which the bytes
    // of non-ASCII text can be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  // The slash at the end keeps out folders that merely begin with the same id: Item_plane does not
  // match Item_plane2/.
  const std::string folder = lowered(Format("Prefabs/Rouge_Item/{0}/", id));
  for (const std::string& name : AssetNames(Table::Resources)) {
    if (lowered(name).starts_with(folder)) names.insert(name);
  }
  std::vector<const Template*> templates;
  for (const std::string& name : names) {
    // A name that leads to no template is passed over here, since there is nothing in it to draw.
    if (const Template* found = FindTemplate(name, Table::Resources)) templates.push_back(found);
  }
  return templates;
}

/// An item draws only from the pages that every run loads and those that its `pagesAhead` name, which the shop has
/// loaded by the time that it is bought, so that a run holds only the looks of the items that it has.
void CheckPagesOfItem(const ItemScobj& item, std::string_view id) {
  // A copy, so that the pages common to all runs can be added without changing the item's own
  // list.
  std::vector<std::string> allowed = item.pagesAhead;
  std::ranges::copy(EngineSettings::Current().scenePages.Get(kOtherScenes), std::back_inserter(allowed));
  for (const Template* part : TemplatesOfItem(id)) {
    // Gathered afresh for each template, so that a report names the template that draws from the
    // page. Two templates that use the same unlisted page give two reports.
    std::set<std::string> pages;
    AddPagesDrawn(part->data, pages);
    for (const std::string& page : pages) {
      if (std::ranges::find(allowed, page) != allowed.end()) continue;
      item.Where("pagesAhead")
          .Fail(item.name, Format("{0} draws from the atlas page {1}, which the item's pagesAhead "
                                  "do not name",
                                  part->name.Text(), page));
    }
  }
}

void CheckItems(const VersionScobj& registry) {
  // Only the ids in `AddItems` need a script class. Consumables are left out of this loop and are
  // checked for their config, icon and parts below.
  for (const std::string& id : registry.AddItems) {
    if (!IsRegisteredClass(id + "_script")) {
      registry.WhereIs("AddItems", id).Fail("AddItems", Format("the item {0} has no class {0}_script", id));
    }
  }
  // The pairs hold references, so the registry's lists are not copied. The key goes along with its
  // list so that a report can name the right one.
  const std::pair<const char*, const std::vector<std::string>&> lists[] = {{"AddItems", registry.AddItems},
                                                                           {"AddConsumables", registry.AddConsumables}};
  for (const auto& [key, ids] : lists) {
    for (const std::string& id : ids) {
      const ItemScobj* item = registry.NeedListed<ItemScobj>(key, id, id + "_sc");
      // The checks that follow read the config, so without one there is nothing more to check for
      // this id.
      if (!item) continue;
      // The id inside the config may be left empty, but one that is given must agree with the id
      // in the registry.
      if (!item->item_ID.empty() && item->item_ID != id) item->Where("item_ID").Fail("item_ID", "must be " + id);
      if (!FindSprite("Icon_" + id)) item->Where().Fail(item->name, "has no icon Icon_" + id);
      HasItsParts(*item, id);
      CheckPagesOfItem(*item, id);
    }
  }
  // A class whose weapon is not among the listed items is reported. A class without a weapon gives
  // an empty name and is passed over.
  for (int i = 0; i < kClassCount; ++i) {
    const std::string weapon = ClassWeapon(i);
    if (!weapon.empty() && std::ranges::find(registry.AddItems, weapon) == registry.AddItems.end()) {
      registry.Where("AddItems").Fail("AddItems", "lacks the class weapon " + weapon);
    }
  }
}

/// The templates that a listed projectile is made from and shows where it hits.
void CheckShot(const VersionScobj& registry, const Proj_scobj& shot, const std::string& id) {
  // The id names both the folder and the template in it: Arrow is looked for as
  // Prefabs/Projectile/Arrow/Arrow.
  if (const std::string body = Format("Prefabs/Projectile/{0}/{0}", id); !FindTemplate(body, Table::Resources)) {
    registry.WhereIs("AddProjectiles", id).Fail("AddProjectiles", Format("there is no template \"{0}\"", body));
  }
  const std::pair<const char*, const PoolKey&> hits[] = {{"Proj_HitImg", shot.Proj_HitImg},
                                                         {"Proj_HitParticalPath", shot.Proj_HitParticalPath}};
  for (const auto& [field, key] : hits) {
    // The effects of a hit are optional, so an empty name passes and only a name that leads
    // nowhere is reported.
    if (!key.name.Empty() && !FindTemplate(key.name.Text(), Table::Resources)) {
      shot.Where(field).Fail(field, Format("there is no template \"{0}\"", key.name.Text()));
    }
  }
}

/// The rest of what the registry lists only has to be there.
void CheckOthers(const VersionScobj& registry) {
  // The pattern of the config's name differs by list. For an id X it is X_sc for an upgrade,
  // Icon_X_sc for an achievement, and ScriptableObject/Proj/X_sc in the Resources table for a
  // projectile.
  for (const std::string& id : registry.AddUpgrades) registry.NeedListed<PowerUpSc>("AddUpgrades", id, id + "_sc");
  for (const std::string& id : registry.AddAchievements) {
    registry.NeedListed<AchievementScobj>("AddAchievements", id, "Icon_" + id + "_sc");
  }
  for (const std::string& id : registry.AddProjectiles) {
    const std::string config = "ScriptableObject/Proj/" + id + "_sc";
    if (const auto* shot = registry.NeedListed<Proj_scobj>("AddProjectiles", id, config, Table::Resources)) {
      CheckShot(registry, *shot, id);
    }
  }
}

// Looks at what a listed character needs beyond its config: a matching id, at least one skin whose
// template exists, a portrait, and a skill with its class and configs. The checks do not stop at
// the first finding, so one audit can show several for the same character.
void CheckCharacter(const BaseStatScobj& character, const std::string& id) {
  const auto fail = [&](std::string_view field, std::string_view message) {
    character.Where(field).Fail(field, message);
  };
  if (character.Stat_ID != id) fail("Stat_ID", "must be " + id);
  if (character.Stat_PrefabPath.empty()) fail("Stat_PrefabPath", "needs a skin");
  for (const std::string& skin : character.Stat_PrefabPath) {
    if (!FindTemplate(skin)) fail("Stat_PrefabPath", Format("there is no template \"{0}\"", skin));
  }
  if (!FindSprite("Avator_" + id)) fail("Stat_ID", "has no portrait Avator_" + id);
  const std::string& skill = character.Skill_ID;
  // Returns here because the names looked up below are all built from the skill's id.
  if (skill.empty()) return fail("Skill_ID", "is missing");
  if (!IsRegisteredClass(skill)) fail("Skill_ID", "there is no skill class " + skill);
  if (!FindConfig<SkillScobj>(skill + "_sc")) fail("Skill_ID", Format("there is no SkillScobj \"{0}_sc\"", skill));
  // The skill's config has to be found twice, by its short name in the default table and by its
  // full path in Resources. One of them does not stand in for the other.
  if (!FindConfig<SkillScobj>("ScriptableObject/Skill/" + skill + "_sc", Table::Resources)) {
    fail("Skill_ID", Format("there is no SkillScobj \"ScriptableObject/Skill/{0}_sc\"", skill));
  }
}

void CheckCharacters(const VersionScobj& registry) {
  // An empty list would pass the loop below without a word, so it is reported by itself.
  if (registry.AddPlayers.empty()) registry.Where("AddPlayers").Fail("AddPlayers", "needs a character");
  for (const std::string& id : registry.AddPlayers) {
    if (const auto* character = registry.NeedListed<BaseStatScobj>("AddPlayers", id, id + "_sc")) {
      CheckCharacter(*character, id);
    }
  }
}

/// Whether the entry is a component of that class, which a node may hold several of as "Class#2".
bool IsOfClass(const Data& entry, std::string_view component) {
  const std::string_view key = entry.key;
  // Comparing the start is not enough: TileMap must match TileMap and TileMap#2 but not
  // TileMapLayer. The sizes are compared first, so that the character after the name is read only
  // if there is one.
  return key.starts_with(component) && (key.size() == component.size() || key[component.size()] == '#');
}

/// Whether the node written as `node`, or any below it, has a component of that class.
bool Holds(const Data& node, std::string_view component) {
  // The entry "children" holds further nodes and is searched by recursion, while the other entries
  // are compared by key as components of this node. The search ends at the first match.
  for (const Data& entry : node.items) {
    if (entry.key == "children") {
      if (std::ranges::any_of(entry.items, [&](const Data& child) { return Holds(child, component); })) return true;
    } else if (IsOfClass(entry, component)) {
      return true;
    }
  }
  return false;
}

/// Each component of that class below the node.
void FindComponents(const Data& node, std::string_view component, std::vector<const Data*>& found) {
  for (const Data& entry : node.items) {
    if (entry.key == "children") {
      for (const Data& child : entry.items) FindComponents(child, component, found);
    } else if (IsOfClass(entry, component)) {
      found.push_back(&entry);
    }
  }
}

/// The template that an enemy's config names, which its spawn takes from a pool.
void CheckEnemyBody(const BaseStatScobj& enemy) {
  if (enemy.Stat_PrefabPath.empty()) {
    return enemy.Where("Stat_PrefabPath").Fail("Stat_PrefabPath", "needs the enemy's template");
  }
  // Checks the first path alone; further entries in the list are not looked at. The path in the
  // config is written without the Prefabs/ in front.
  if (const std::string body = "Prefabs/" + enemy.Stat_PrefabPath[0]; !FindTemplate(body, Table::Resources)) {
    enemy.Where("Stat_PrefabPath").Fail("Stat_PrefabPath", Format("there is no template \"{0}\"", body));
  }
}

/// Each enemy that the map's waves bring. An enemy's config is checked once, however many waves bring it.
void CheckSpawns(const Template& scene, std::set<const BaseStatScobj*>& seen) {
  std::vector<const Data*> spawners;
  FindComponents(scene.data, "EnemySpawn", spawners);
  for (const Data* spawner : spawners) {
    const Data* waves = spawner->Find("spawnEnemies");
    // A spawner without waves, or a wave without an enemy id, is passed over and not reported.
    if (!waves) continue;
    for (const Data& wave : waves->items) {
      const Data* id = wave.Find("EnemyID");
      if (!id) continue;
      const auto* enemy = FindConfig<BaseStatScobj>(id->text + "_sc");
      if (!enemy) {
        id->Fail("EnemyID", Format("there is no BaseStatScobj \"{0}_sc\"", id->text));
      } else if (seen.insert(enemy).second) {
        CheckEnemyBody(*enemy);
      }
    }
  }
}

/// The templates of the map's bosses, each demanded as the boss's arrival will take it from a pool.
std::vector<const Template*> CheckBosses(const Template& scene) {
  std::vector<const Data*> events;
  FindComponents(scene.data, "BossRush1Event", events);
  std::vector<const Template*> bosses;
  for (const Data* event : events) {
    const Data* id = event->Find("bossID");
    if (!id) continue;
    const std::string name = Format("Prefabs/Enemy/{0}/{0}", id->text);
    if (const Template* boss = FindTemplate(name, Table::Resources)) {
      // Only templates that were found are put in the list, so later checks can use its pointers
      // without testing for null.
      bosses.push_back(boss);
    } else {
      id->Fail("bossID", Format("there is no template \"{0}\" for the boss {1}", name, id->text));
    }
  }
  return bosses;
}

/// Adds the templates that the map's tile maps stand on their cells, each with where it is named.
void AddPropsOfMap(const Template& scene, std::vector<std::pair<const Data*, const Template*>>& bodies) {
  std::vector<const Data*> tileMaps;
  FindComponents(scene.data, "TileMap", tileMaps);
  for (const Data* tileMap : tileMaps) {
    for (const Data& object : tileMap->Find("objects") ? tileMap->Find("objects")->items : DataItems{}) {
      const Data* names = object.Find("templates");
      for (const Data& name : names ? names->items : DataItems{}) {
        if (const Template* prop = FindTemplate(name.text, Table::Resources)) bodies.emplace_back(&name, prop);
      }
    }
  }
}

/// The map itself, its waves, bosses and props draw only from pages that its page list names, so that none is missing
/// in play.
void CheckPagesOfMap(const std::string& map, const Template& scene, const std::vector<const Template*>& bosses) {
  const auto& lists = EngineSettings::Current().scenePages;
  // A map with a list of its own is held to that list alone: the common pages are not added to it.
  // A map without one is held to the common list.
  const std::vector<std::string>& listed = lists.Get(lists.Contains(map) ? map : kOtherScenes);
  std::vector<std::pair<const Data*, const Template*>> bodies;
  bodies.emplace_back(&scene.data, &scene);
  for (const Template* boss : bosses) bodies.emplace_back(&scene.data, boss);
  AddPropsOfMap(scene, bodies);
  std::vector<const Data*> spawners;
  FindComponents(scene.data, "EnemySpawn", spawners);
  for (const Data* spawner : spawners) {
    for (const Data& wave : spawner->Find("spawnEnemies") ? spawner->Find("spawnEnemies")->items : DataItems{}) {
      const Data* id = wave.Find("EnemyID");
      const auto* enemy = id ? FindConfig<BaseStatScobj>(id->text + "_sc") : nullptr;
      // An enemy without a config or a template path has been reported by `CheckSpawns`, which
      // runs earlier for the same map, so it is passed over here.
      if (!enemy || enemy->Stat_PrefabPath.empty()) continue;
      const Template* body = FindTemplate("Prefabs/" + enemy->Stat_PrefabPath[0], Table::Resources);
      if (body) bodies.emplace_back(id, body);
    }
  }
  for (const auto& [where, body] : bodies) {
    // Starts empty for each body, so that a page is reported once for the template that draws from
    // it, even if many of its sprites lie there.
    std::set<std::string> pages;
    AddPagesDrawn(body->data, pages);
    for (const std::string& page : pages) {
      if (std::ranges::find(listed, page) != listed.end()) continue;
      where->Fail(map, Format("{0} draws from the atlas page {1}, which the map's scenePages do not name",
                              body->name.Text(), page));
    }
  }
}

void CheckMap(const VersionScobj& registry, const std::string& map, std::set<const BaseStatScobj*>& enemies) {
  const Template* scene = FindTemplate(map, Table::Scenes);
  // The other checks read the scene, so a map without one gets this single report.
  if (!scene) return registry.WhereIs("AddMaps", map).Fail("AddMaps", Format("the map {0} has no scene", map));
  if (!FindSprite(map)) registry.WhereIs("AddMaps", map).Fail("AddMaps", Format("the map {0} has no picture", map));
  CheckSpawns(*scene, enemies);
  // The bosses serve twice: their pages are checked with the map's, and their components can call
  // for further components in the scene.
  const std::vector<const Template*> bosses = CheckBosses(*scene);
  CheckPagesOfMap(map, *scene, bosses);
  // Whether the thing that creates a need is present in this map. An empty name means that the
  // need applies to every map. Otherwise the component may be in the scene or on a boss that the
  // map brings, since the boss enters the scene during play.
  const auto comesIn = [&](std::string_view component) {
    return component.empty() || Holds(scene->data, component) ||
           std::ranges::any_of(bosses, [&](const Template* boss) { return Holds(boss->data, component); });
  };
  std::set<std::string_view> missing;
  for (const auto& [script, component, when] : MapNeeds::All()) {
    // The needed component must be in the scene itself; one on a boss does not count. When several
    // scripts need the same missing component, the map gets one report, which names the first of
    // them.
    if (!missing.contains(component) && comesIn(when) && !Holds(scene->data, component)) {
      missing.insert(component);
      scene->data.Fail(map, Format("has no {0}, which {1} needs", component, script));
    }
  }
}

void CheckPools() {
  // Covers the names that scripts ask a pool for, which the registry's lists do not show. A key's
  // `bundled` flag decides in which table its template has to be.
  for (const PoolKey& key : PoolKey::Made()) {
    if (!FindTemplate(key.name.Text(), key.bundled ? Table::GameObjects : Table::Resources)) {
      LogError("there is no template \"{0}\", which the scripts take from a pool", key.name.Text());
    }
  }
}

}  // namespace

int AuditContent() {
  // The count may already be above zero, so the result is the difference: 2 before and 5 after
  // give 3.
  const int before = LoggedErrorCount();
  CheckAllContent();
  CheckPools();
  // Looked up by its fixed name, because the registry has no list that would lead to it.
  if (!FindConfig<StatNameDic>("StatNameDic")) LogError("content/scriptableobjects: there is no StatNameDic");
  const auto* registry = FindConfig<VersionScobj>(kRegistry);
  // Without the registry there are no lists to follow, but the error logged here still counts in
  // the result.
  if (!registry) {
    LogError("content/scriptableobjects: there is no registry {0} of class VersionScobj", kRegistry);
  } else {
    CheckItems(*registry);
    CheckCharacters(*registry);
    CheckOthers(*registry);
    // Lives across all the maps, so that an enemy shared by several of them is checked once.
    std::set<const BaseStatScobj*> enemies;
    for (const std::string& map : registry->AddMaps) CheckMap(*registry, map, enemies);
  }
  return LoggedErrorCount() - before;
}
