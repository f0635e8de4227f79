/*
 * Builds event and effect nodes from inline field text, lets simulated time pass with Wait or
 * Frames, and checks what then shows in the scene, the grid, the log or the player's health. Many
 * waits end just before or just after something is due, so changing one shifts the checks that
 * follow it.
 */
#include "combat/areas/area.h"
#include "combat/feedback/indicators.h"
#include "combat/grid/grid_manager.h"
#include "core/events/events.h"
#include "support/run_test.h"

using MapScripts = Run;

namespace {

// Looks at root nodes only and compares the end of the name, so a prefix does not matter. It gives
// null while no worm is out, which lets WaitUntil poll it.
const Node* FindWorm() {
  for (const Node* root : Scene::Current().Roots()) {
    if (root->name.Text().ends_with("Trap_sandworm")) return root;
  }
  return nullptr;
}

}  // namespace

TEST_F(MapScripts, TheDesertBringsQuicksandStormsAndWorms) {
  Build("{Map4Event: {}}");
  Wait(1.1f);
  const std::vector<Area*> quicksand = Scene::Current().FindAll<Area>();
  EXPECT_GE(Count(quicksand), 10);
  EXPECT_LE(Count(quicksand), 14);

  Raise(Events::MinutePassed, 2);
  Raise(Events::MinutePassed, 3);
  EXPECT_EQ(GridCtrl::Instance()->GetWind(), kZero) << "the second came too soon to count";
  // After this pause the same minute is raised again, and now it does set a wind.
  Wait(1.1f);
  Raise(Events::MinutePassed, 3);
  EXPECT_NE(GridCtrl::Instance()->GetWind(), kZero);

  const Node* worm = nullptr;
  // The lambda stores the node as it tests it, so worm is set once the wait succeeds; the ASSERT
  // keeps a null worm from being read below.
  ASSERT_TRUE(WaitUntil([&] { return (worm = FindWorm()); }, 12));
  const Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = worm->Position(), .hp = 100, .still = true});
  ASSERT_TRUE(WaitUntil([&] { return enemy.Hp() < 100; }, 1));
  EXPECT_EQ(enemy.Hp(), 90);
}

TEST_F(MapScripts, TheDarkClosesInAndDrawsBack) {
  Build("{LightEvent: {}}");
  Wait(1.1f);
  const Node& mask = NodeAt("Darkness");
  const std::pair<int, float> stages[] = {{150, 1.55f}, {150, 0.9f}, {120, 0.9f}, {150, 1.55f}, {200, 2.2f}};
  for (const auto& [seconds, scale] : stages) {
    // Frames of 0.25 s, four to the second: 150 s take 600 frames. The stages add up, so the third
    // scale is read at 420 s.
    Frames(seconds * 4, 0.25f);
    EXPECT_NEAR(mask.WorldScale().x, scale, 0.01f);
  }
}

TEST_F(MapScripts, AMissingBossIsReportedAndLeavesTheWavesAlone) {
  Build("{BossRush1Event: {bossID: Nobody, sps: [], delaytime: 1}}");
  const float speed = Horde().GetEnemySpawnSpeed();
  EXPECT_NE(ErrorsOf([&] { Wait(1.2f); }), "");
  EXPECT_EQ(Horde().GetEnemySpawnSpeed(), speed);
}

TEST_F(MapScripts, DecoyWarningsPointAtThePlayerEveryTwoSecondsAndDoNoHarm) {
  const auto warnings = [] {
    std::vector<rectIndicator*> shown = Scene::Current().FindAll<rectIndicator>();
    std::erase_if(shown, [](const rectIndicator* warning) { return !warning->Running(); });
    return shown;
  };
  MovePlayer({3, -2});
  Build("{DesertEvent: {}}");
  Wait(1.9f);
  EXPECT_TRUE(warnings().empty());
  // A round lasts 0.2 + 0.5 + 1.3 = 2 s, so warnings are expected at 2.1, 4.1 and 6.1 s and must
  // be gone half a second later.
  for (int round = 0; round < 3; ++round) {
    Wait(0.2f);
    const std::vector<rectIndicator*> shown = warnings();
    ASSERT_EQ(shown.size(), 1u) << round;
    const Vec2 toPlayer = Player().Position() - shown[0]->node->Position();
    EXPECT_GE(Length(toPlayer), 4) << round;
    EXPECT_LE(Length(toPlayer), 6) << round;
    EXPECT_LT(Distance(shown[0]->Dir, Normalized(toPlayer)), 0.01f) << round;
    Wait(0.5f);
    EXPECT_TRUE(warnings().empty()) << round;
    Wait(1.3f);
  }
  EXPECT_EQ(Player().Hp(), Player().MaxHp());
}

TEST_F(MapScripts, AnEffectIndexHidesItsOwnChildrenAndNamesThemInTheLog) {
  Node* index = nullptr;
  const std::string log =
      LogOf([&] { index = Build("{EventEffectDic: {}, children: {Smoke: {children: {Ember: {}}}, Sparks: {}}}"); });
  for (const Node* effect : index->Children()) EXPECT_FALSE(effect->Active()) << effect->name.Text();
  // Ember stays active under its inactive parent because Active tells of a node's own flag.
  EXPECT_TRUE(index->Child(0)->Child(0)->Active()) << "only its own children";
  EXPECT_NE(log.find("Smoke"), std::string::npos);
  EXPECT_NE(log.find("Sparks"), std::string::npos);
  EXPECT_EQ(log.find("Ember"), std::string::npos);
}
