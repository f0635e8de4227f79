#include <map>

#include "core/geometry/layers.h"
#include "enemies/fsm/state_machine.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "support/run_test.h"

namespace {

class Bosses : public Run, public ::testing::WithParamInterface<std::pair<std::string, int>> {
 protected:
  static Rouge_Enemy& Summon() {
    Player().MakeInvulnerable(1'000'000);
    Rouge_Enemy* boss = TakePooled<Rouge_Enemy>(PoolKey("Enemy/" + GetParam().first + "/" + GetParam().first));
    boss->node->SetPosition({0, 4});
    boss->node->SetActive(true);
    return *boss;
  }

  static bool Resting(const Rouge_Enemy& boss) { return boss.m_fsm->CurrentStat().Text().ends_with("Idle"); }
};

TEST_P(Bosses, PerformsEachSkillOnceACycleCalmAndEnragedWithARestBetween) {
  Rouge_Enemy& boss = Summon();
  for (const int hp : {boss.MaxHp(), boss.MaxHp() / 2}) {
    boss.SetHp(hp);
    std::set<std::string> performed;
    for (int turn = 0; turn < GetParam().second; ++turn) {
      ASSERT_TRUE(WaitUntil([&] { return !Resting(boss); }));
      const Name skill = boss.m_fsm->CurrentStat();
      EXPECT_TRUE(performed.insert(skill.Text()).second) << skill.Text();
      ASSERT_TRUE(WaitUntil([&] { return boss.m_fsm->CurrentStat() != skill; }, 20)) << skill.Text();
      EXPECT_TRUE(Resting(boss)) << skill.Text();
    }
    Wait(1);
    EXPECT_EQ(boss.ImmuneCount, 0);
    EXPECT_EQ(boss.node->Layer(), Defult_Layer::Layer_Enemy);
  }
}

TEST_P(Bosses, ARestartInMidSkillIsCleanAndTheNextKillWinsTheRun) {
  const Rouge_Enemy& first = Summon();
  ASSERT_TRUE(WaitUntil([&] { return !Resting(first); }));
  Wait(1);
  Start({});

  Rouge_Enemy& boss = Summon();
  Rouge_Item& knife = Give("Item_knife");
  boss.OutScreen(kRight, &knife);
  EXPECT_EQ(knife.item_CaseDamage, boss.MaxHp() - boss.Hp());
  ASSERT_TRUE(WaitUntil([&] { return !boss.IsImmune(); }));
  Kill(boss);
  EXPECT_TRUE(UIManager::Instance()->KillBoss);
  EXPECT_TRUE(WaitUntil([] { return UIManager::Instance()->CurrentPanel() == Name("GameResultCtrl"); }));
}

INSTANTIATE_TEST_SUITE_P(Both, Bosses, ::testing::Values(std::pair{"Boss_DarkSword", 9}, std::pair{"Boss_Rapper", 8}));

}  // namespace
