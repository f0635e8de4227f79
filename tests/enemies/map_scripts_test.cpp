#include "combat/areas/area.h"
#include "combat/grid/grid_manager.h"
#include "core/events/events.h"
#include "support/run_test.h"

using MapScripts = Run;

namespace {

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
  Wait(1.1f);
  Raise(Events::MinutePassed, 3);
  EXPECT_NE(GridCtrl::Instance()->GetWind(), kZero);

  const Node* worm = nullptr;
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
