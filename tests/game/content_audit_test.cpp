/*
 * Breaks the shipped content in one way at a time and checks that the audit says what is wrong and
 * where. Each row of kMistakes becomes a test of its own, which lays a piece of YAML over the
 * shipped assets, runs AuditContent and searches the logged errors for the expected words. The
 * last test takes the first row again and follows it into the scene that is shown in place of the
 * game.
 */
#include "game/registry/content_audit.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/menu/content_errors.h"
#include "support/engine_test.h"

namespace {

/// A modder's mistake, written over the shipped asset of the same name, and what the check must say of it.
struct Mistake {
  // Also the ending of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  // The table whose asset is replaced. It must be the one that holds the shipped asset, or the
  // YAML would add a new entry beside it and break nothing.
  Table table;
  // Reports count lines from the start of this string, so a line added or joined here changes the
  // number expected in the report.
  const char* yaml;
  // Part of one logged line, not all of it. Where the fault shows up in a shipped asset and not in
  // the YAML above, the row leaves out the file and line, and some rows start at the colon that
  // follows them.
  const char* report;
};

const Mistake kMistakes[] = {
    {"NoSkin", Table::ScriptableObjects,
     "Player_Tamp_sc: {base: Characters/Common, Stat_ID: Player_Tamp, Stat_PrefabPath: [], Skill_ID: Skill_Bomb}",
     "mod.yaml:1: Stat_PrefabPath: needs a skin"},
    {"NoSkill", Table::ScriptableObjects,
     "Player_Tamp_sc: {base: Characters/Common, Stat_ID: Player_Tamp, Stat_PrefabPath: [Player_Tamp]}",
     "mod.yaml:1: Skill_ID: is missing"},
    {"NoItemId", Table::ScriptableObjects, "Item_knife_sc:\n  base: Item_knife_sc\n  item_ID: remove",
     "item_ID: is missing"},
    {"NoMaxLevel", Table::ScriptableObjects, "Upgrade_health_sc:\n  base: Upgrade_health_sc\n  maxLevel: remove",
     "maxLevel: is missing"},
    {"NegativeSlots", Table::ScriptableObjects, "version_sc:\n  base: version_sc\n  maxSlot: -3",
     "mod.yaml:3: maxSlot: must be at least 1"},
    {"UnknownItem", Table::ScriptableObjects,
     "version_sc:\n  base: version_sc\n  AddConsumables:\n    - Item_StarPotion\n    - Item_nonesuch",
     "mod.yaml:5: AddConsumables: Item_nonesuch has no ItemScobj \"Item_nonesuch_sc\""},
    {"UnknownCharacter", Table::ScriptableObjects,
     "version_sc:\n  base: version_sc\n  AddPlayers: [Player_Tamp, Player_Nobody]",
     "mod.yaml:3: AddPlayers: Player_Nobody has no BaseStatScobj \"Player_Nobody_sc\""},
    {"NoCharacters", Table::ScriptableObjects, "version_sc:\n  base: version_sc\n  AddPlayers: []",
     "mod.yaml:3: AddPlayers: needs a character"},
    {"NoRegistry", Table::ScriptableObjects, "version_sc: {class: StatNameDic}", "there is no registry version_sc"},
    {"MapWithoutHorde", Table::Scenes, "Meadow:\n  base: Meadow\n  children:\n    Horde: remove",
     "mod.yaml:1: Meadow: has no EnemyCtrl"},
    {"MapWithoutShop", Table::Scenes,
     "Meadow:\n  base: Meadow\n  children:\n    Interface:\n      children:\n        Shop: remove",
     "mod.yaml:1: Meadow: has no StoreMgr"},
    {"TowerMapWithoutKeep", Table::Scenes, "Bastion:\n  base: Bastion\n  children:\n    Keep: remove",
     "mod.yaml:1: Bastion: has no TMod_MainManager"},
    {"TowerMapWithoutPanel", Table::Scenes,
     "Bastion:\n  base: Bastion\n  children:\n    Interface:\n      children:\n        Towers: remove",
     "mod.yaml:1: Bastion: has no TowerModPanelCtrl, which TMod_MainManager needs"},
    {"TowerBossOutsideTowerMap", Table::Scenes,
     "Stage:\n  base: Stage\n  children:\n    Boss:\n      BossRush1Event: {bossID: Boss_TModSlime}",
     "mod.yaml:1: Stage: has no TowerModPanelCtrl, which Boss_TModSlime_scr needs"},
    {"UnknownBoss", Table::Scenes,
     "Stage:\n  base: Stage\n  children:\n    Boss:\n      BossRush1Event: {bossID: Boss_Nobody}",
     "mod.yaml:5: bossID: there is no template \"Prefabs/Enemy/Boss_Nobody/Boss_Nobody\" for the boss Boss_Nobody"},
    {"NoBuffMarkToPool", Table::Resources, "Prefabs/Partical/Partical_Burning: {class: StatNameDic}",
     "there is no template \"Prefabs/Partical/Partical_Burning\""},
    {"NoProjectileOfItem", Table::Resources, "Prefabs/Rouge_Item/Item_bats/Item_bats_proj: {class: StatNameDic}",
     ": Item_bats_sc: there is no template \"Prefabs/Rouge_Item/Item_bats/Item_bats_proj\", which the item's script "
     "takes"},
    {"NoNumberedPartOfItem", Table::Resources, "Prefabs/Rouge_Item/Item_mushroom/Item_mushroom3: {class: StatNameDic}",
     ": Item_mushroom_sc: there is no template \"Prefabs/Rouge_Item/Item_mushroom/Item_mushroom3\""},
    {"NoTowerTierOfItem", Table::Resources,
     "Prefabs/Rouge_Item/Item_arrowTower/Item_arrowTower_Tier2: {class: StatNameDic}",
     ": Item_arrowTower_sc: there is no template \"Prefabs/Rouge_Item/Item_arrowTower/Item_arrowTower_Tier2\""},
    {"UnknownEnemyInWaves", Table::Scenes,
     "Meadow:\n  base: Meadow\n  children:\n    Waves:\n      EnemySpawn:\n        spawnEnemies:\n"
     "          - {EnemyID: Enemy_nobody}",
     "mod.yaml:7: EnemyID: there is no BaseStatScobj \"Enemy_nobody_sc\""},
    {"EnemyWithoutTemplate", Table::ScriptableObjects,
     "Enemy_zombie_sc:\n  base: Enemy_zombie_sc\n  Stat_PrefabPath: [Enemy/Enemy_none]",
     "mod.yaml:3: Stat_PrefabPath: there is no template \"Prefabs/Enemy/Enemy_none\""},
    {"EnemyOnPageThatTheMapDoesNotLoad", Table::Scenes,
     "Meadow:\n  base: Meadow\n  children:\n    Waves:\n      EnemySpawn:\n        spawnEnemies:\n"
     "          - {EnemyID: Enemy_knight}",
     "mod.yaml:7: Meadow: Prefabs/Enemy/Enemy_knight draws from the atlas page enemy_knight, which the map's "
     "scenePages do not name"},
    {"PropOnPageThatTheMapDoesNotLoad", Table::Resources, "Props/Stump: {SpriteRenderer: {sprite: prop_cactus}}",
     "Meadow: Props/Stump draws from the atlas page actors_desert, which the map's scenePages do not name"},
    {"GroundOnPageThatTheMapDoesNotLoad", Table::Scenes,
     "Meadow:\n  base: Meadow\n  children:\n    Ring: {SpriteRenderer: {sprite: summit_ring}}",
     "mod.yaml:1: Meadow: Meadow draws from the atlas page ground_summit, which the map's scenePages do not name"},
    {"BossOnPageThatTheMapDoesNotLoad", Table::Scenes,
     "Stage:\n  base: Stage\n  children:\n    Boss:\n      BossRush1Event: {bossID: Boss_DarkSword}",
     "Stage: Prefabs/Enemy/Boss_DarkSword/Boss_DarkSword draws from the atlas page boss_sword"},
    {"ItemOnPageThatItsPagesAheadDoNotName", Table::ScriptableObjects,
     "Item_Pistol_sc:\n  base: Item_Pistol_sc\n  pagesAhead: []",
     "Item_Pistol_sc: Prefabs/Rouge_Item/Item_Pistol/Item_Pistol draws from the atlas page item_pistol, which the "
     "item's pagesAhead do not name"},
    {"PartOfItemOnPageThatItsPagesAheadDoNotName", Table::Resources,
     "Prefabs/Rouge_Item/Item_knife/Item_knife:\n  base: Prefabs/Rouge_Item/Item_knife/Item_knife\n"
     "  SpriteRenderer: {sprite: item_pistol}",
     "Item_knife_sc: Prefabs/Rouge_Item/Item_knife/Item_knife draws from the atlas page item_pistol"},
    {"FrameOfItemOnPageThatItsPagesAheadDoNotName", Table::Resources,
     "Prefabs/Rouge_Item/Item_knife/Item_knife:\n  base: Prefabs/Rouge_Item/Item_knife/Item_knife\n"
     "  Spirate_player: {sprits: [{sprites: [white, item_pistol]}]}",
     "Item_knife_sc: Prefabs/Rouge_Item/Item_knife/Item_knife draws from the atlas page item_pistol"},
    {"UnknownPageAhead", Table::ScriptableObjects,
     "Item_crown_sc:\n  base: Item_crown_sc\n  pagesAhead: [enemy_nobody]",
     "mod.yaml:3: pagesAhead: names a page that the atlas does not have"},
    {"NoProjectileOfRegistry", Table::Resources,
     "Prefabs/Projectile/Projectile_spark/Projectile_spark: {class: StatNameDic}",
     ": AddProjectiles: there is no template \"Prefabs/Projectile/Projectile_spark/Projectile_spark\""},
    {"NoHitOfProjectile", Table::Resources,
     "ScriptableObject/Proj/Projectile_spark_sc:\n  base: ScriptableObject/Proj/Projectile_spark_sc\n"
     "  Proj_HitImg: Prefabs/Partical/Impact/Nowhere",
     "mod.yaml:3: Proj_HitImg: there is no template \"Prefabs/Partical/Impact/Nowhere\""},
    {"NoImpactEffectToPool", Table::Resources, "Prefabs/Partical/Impact/fImpact: {class: StatNameDic}",
     "there is no template \"Prefabs/Partical/Impact/fImpact\", which the scripts take from a pool"},
    {"NoImpactRingToPool", Table::GameObjects, "Tower_impactProj2: {class: StatNameDic}",
     "there is no template \"Tower_impactProj2\", which the scripts take from a pool"},
    {"NoWarningToPool", Table::Resources, "UI/Indicator/CircleIndicator1: {class: StatNameDic}",
     "there is no template \"UI/Indicator/CircleIndicator1\", which the scripts take from a pool"},
};

// Takes the engine's set-up from EngineTest and one row of the table from the parameter interface,
// so every row runs in a fixture of its own and no mistake carries over into the next.
class ContentAudit : public EngineTest, public testing::WithParamInterface<Mistake> {
 protected:
  /// Every error that the check logs.
  std::vector<std::string> Audit() {
    // Has to exist before the audit starts, as it collects the errors while they are logged.
    ErrorRecorder recorder(100);
    // What ErrorsOf returns is not needed here; the lines come from the recorder.
    ErrorsOf([] { AuditContent(); });
    return recorder.Lines();
  }
};

TEST_P(ContentAudit, NamesTheMistakeWhereItIsWritten) {
  // The last argument is the file name that appears in the reports, which is why the rows expect
  // mod.yaml. The rows' `base` entries refer to shipped assets, so those have to be loaded by now.
  AddContent(GetParam().table, GetParam().yaml, "mod.yaml");
  // One matching line is enough. A single mistake can set off further errors, and those do not
  // fail the test, so a row proves that its report is present but not that it is the only one.
  EXPECT_THAT(Audit(), testing::Contains(testing::HasSubstr(GetParam().report)));
}

// Names each test after its row, as in
// Mistakes/ContentAudit.NamesTheMistakeWhereItIsWritten/NoSkin, so that a failure points at the
// mistake and a single row can be run by a filter. Without this function the tests would be
// numbered by position.
INSTANTIATE_TEST_SUITE_P(Mistakes, ContentAudit, testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

using ContentErrors = EngineTest;

TEST_F(ContentErrors, TheGameShowsTheFirstErrorsInsteadOfStartingAndEscapeQuits) {
  // Relies on the order of the table: the first row must stay NoSkin, because the table named here
  // and the message expected at the end are both its own.
  AddContent(Table::ScriptableObjects, kMistakes[0].yaml, "mod.yaml");
  // Starts as true, so the assertion below also fails if the check is never run.
  bool starts = true;
  ErrorsOf([&] { starts = CheckContentBeforeStart(); });
  // Stops here on failure, since the rest of the test looks at a scene that is opened only when
  // the check refuses to start the game.
  ASSERT_FALSE(starts);
  // The refusal has asked for another scene; the switch is let through here, and the frames after
  // it carry it out.
  Scene::Current().AllowSwitch();
  Frames(2);
  // Must hold before the lookups below, which use the found nodes without testing them for null.
  ASSERT_EQ(Scene::Current().SceneName(), "ContentErrors");
  // The heading uses the plural even for a count of one.
  EXPECT_THAT(Scene::Current().Find("Screen/Heading")->Get<Text>()->Value(), testing::HasSubstr("1 errors"));
  EXPECT_THAT(Scene::Current().Find("Screen/Errors")->Get<Text>()->Value(),
              testing::HasSubstr("mod.yaml:1: Stat_PrefabPath: needs a skin"));

  // The tap only takes effect in the next frame, so a frame is run before the engine is asked
  // whether it is quitting.
  Input::Tap(Key::Escape);
  Frames(1);
  EXPECT_TRUE(engine->Quitting());
}

}  // namespace
