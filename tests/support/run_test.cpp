/*
 * Starts a run without going through the menus, and gives tests direct ways to place, equip and
 * hurt what is in it. `Start` commits a choice of character and map, loads the map and returns
 * once its grid is ready. The helpers after it rely on the player and managers of that run, and
 * throw when an id leads to nothing.
 */
#include "support/run_test.h"

#include <stdexcept>

#include "combat/grid/grid_manager.h"
#include "combat/model/stat_config.h"
#include "engine/render/screenshot.h"
#include "game/records/settings.h"
#include "game/select/run_choice.h"
#include "items/item/item_container.h"
#include "items/shop/store.h"

namespace {

constexpr const char* kArena = R"(
Arena:
  base: Maps/Base
  children:
    Camera:
      Camera: {background: "#4f7f55"}
    Grid:
      GridCtrl: {MapLeftUp: [-20, 20], MapRightDown: [20, -20]}
    SpawnPoints:
      children:
        East: {position: [15, 0]}
        North: {position: [0, 15]}
        West: {position: [-15, 0]}
        South: {position: [0, -15]}
)";

constexpr const char* kTester = R"(
Tester_sc:
  class: BaseStatScobj
  Stats: {stat_max_hp: 100, stat_move_speed: 500, stat_sprite_basescale: 100, stat_max_block_rate: 100,
          stat_max_dodge_rate: 100}
)";

BaseStatScobj* CharacterOf(const std::string& id) {
  const auto& roster = GameMgr::Instance().playerStatObjsDic;
  if (BaseStatScobj* listed = roster.Get(id)) return listed;
  BaseStatScobj* config = FindConfig<BaseStatScobj>(id + "_sc");
  if (!config) throw std::runtime_error("there is no character " + id);
  // A character that a test made up borrows the first one's skin and portrait.
  if (config->Stat_PrefabPath.empty()) {
    // This changes the config itself, so a later call finds the path filled in and leaves it
    // alone.
    config->Stat_ID = roster.At(0).first;
    config->Stat_PrefabPath = roster.At(0).second->Stat_PrefabPath;
  }
  return config;
}

}  // namespace

void Run::Start(const RunOptions& options) {
  if (Game().HasInit) {
    Game().RestartGame();
  } else {
    Boot();
  }
  // A second `Start` in the same test finds the content already there and must not add it again.
  if (!FindConfig<BaseStatScobj>("Tester_sc")) {
    AddContent(Table::Scenes, kArena);
    AddContent(Table::ScriptableObjects, kTester);
  }

  ResetRunBonuses();
  RunChoice{CharacterOf(options.character), 0, options.classIndex.value_or(0), options.map}.Commit();
  // The choice needs some class, so none is committed as class 0, and the bonuses and start items
  // are cleared again afterwards.
  if (!options.classIndex) {
    ResetRunBonuses();
    Game().startItems.clear();
  }
  Game().ChangeDifficulty(options.difficulty);
  SettingMgr::Instance().SetAutoUseSkill(false);
  SettingMgr::Instance().SetTimeScale(1);

  Game().LoadSceneAsync(options.map);
  Game().Active();
  // Seeded before the first frame of the run, so what that frame draws can be repeated.
  Game().SetRandomSeed(options.seed);
  Frames(1);
  // The grid does not exist until the scene has switched, hence the null check; the limit of one
  // second is 75 frames.
  if (!WaitUntil([] { return GridCtrl::Instance() && GridCtrl::Instance()->IsInit; }, 1)) {
    throw std::runtime_error("the run did not start");
  }
  if (StoreMgr* shop = StoreMgr::Instance()) shop->opensEachMinute = false;
}

Rouge_Player& Run::Player() {
  if (!Game().player) throw std::runtime_error("there is no player");
  return *Game().player;
}

void Run::MovePlayer(Vec2 to) {
  Player().node->SetPosition(to);
  // The game keeps its own copies of the position, which would otherwise still name the old place.
  Game().PlayerPosition = Game().LastWalkablePos = to;
}

Rouge_Enemy& Run::Spawn(Name id, const SpawnOptions& options) {
  Rouge_Enemy* enemy = Horde().SpawnEnemy(id, options.at, options.level);
  if (!enemy) throw std::runtime_error("there is no enemy " + id.Text());
  if (options.hp) {
    // The maximum goes first, so that a large health such as 1,000,000 never exceeds it.
    enemy->SetMaxHp(*options.hp);
    enemy->SetHp(*options.hp);
  }
  if (options.still) {
    enemy->SetMoveSpeed(0);
    // A count and not a flag, so it is raised and not set.
    ++enemy->collider_dmg_int;
  }
  return *enemy;
}

Rouge_Item& Run::Give(Name id, int level) {
  Rouge_Item_Mgr& items = *Player().m_item_mgr;
  if (!items.GetMyItem(id)) items.AddItem(id);
  Rouge_Item* item = items.GetMyItem(id);
  if (!item) throw std::runtime_error("the player does not own " + id.Text());
  // An item at level 1 that should reach 3 is raised twice; one that is already higher stays as it
  // is.
  for (int has = item->item_cur_level; has < level; ++has) items.LevelUpItem(id);
  return *item;
}

bool Run::Hit(Entity& target, IHitbrodercaster& source, int damage, DamageType tag) {
  const DmgInfoPtr record = NewDmgInfo(damage, false, 0, tag, &source, false, 1);
  const Entity* attacker = source.HitSource();
  // Damage counts as the system's when the source has no attacker, or one other than the player.
  record->SystemDmg = !attacker || attacker != Game().player;
  return target.OnHit(record);
}

void Run::Shot(const std::string& path) { SaveScreenshot(path); }
