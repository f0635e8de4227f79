/*
 * Takes two bosses through their skills, hits, deaths and the end of a run. Summon brings one from
 * the pool and protects the player; the tests then either let its state machine choose or force a
 * skill with Perform, and watch for the return to rest. The parameterised tests run for each boss
 * id, paired with its number of skills.
 */
#include <set>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/geometry/layers.h"
#include "enemies/fsm/state_machine.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "support/run_test.h"

namespace {

class BossFight : public Run {
 protected:
  static Rouge_Enemy& Summon(const std::string& id) {
    // The player has to outlive the skills, or the run would end under the test.
    Player().MakeInvulnerable(1'000'000);
    Rouge_Enemy* boss = TakePooled<Rouge_Enemy>(PoolKey("Enemy/" + id + "/" + id));
    // Placed before it is switched on, so that it starts its first state from here.
    boss->node->SetPosition({0, 4});
    boss->node->SetActive(true);
    return *boss;
  }

  // Goes by the name alone: a skill state whose name ended in Idle would pass for a rest.
  static bool Resting(const Rouge_Enemy& boss) { return boss.m_fsm->CurrentStat().Text().ends_with("Idle"); }

  /// Starts the skill at once, in place of the one that the boss's rest would lead to.
  static void Perform(Rouge_Enemy& boss, Name skill) {
    boss.m_fsm->DropPending();
    boss.m_fsm->ChangeStat(skill, Name("Skill"));
  }
};

/// By boss id and number of skills.
class Bosses : public BossFight, public ::testing::WithParamInterface<std::pair<std::string, int>> {
 protected:
  static Rouge_Enemy& Summon() { return BossFight::Summon(GetParam().first); }
};

TEST_P(Bosses, PerformsEachSkillOnceACycleCalmAndEnragedWithARestBetween) {
  Rouge_Enemy& boss = Summon();
  // One cycle at full health and one at half, where the boss is enraged.
  for (const int hp : {boss.MaxHp(), boss.MaxHp() / 2}) {
    boss.SetHp(hp);
    std::set<std::string> performed;
    for (int turn = 0; turn < GetParam().second; ++turn) {
      ASSERT_TRUE(WaitUntil([&] { return !Resting(boss); }));
      const Name skill = boss.m_fsm->CurrentStat();
      // insert reports false for a skill seen before. As many turns as there are skills, all
      // different, make a complete cycle.
      EXPECT_TRUE(performed.insert(skill.Text()).second) << skill.Text();
      ASSERT_TRUE(WaitUntil([&] { return boss.m_fsm->CurrentStat() != skill; }, 20)) << skill.Text();
      EXPECT_TRUE(Resting(boss)) << skill.Text();
    }
    Wait(1);
    // Skills may change immunity and layer while they run; a second after the cycle both must be
    // back to normal.
    EXPECT_EQ(boss.ImmuneCount, 0);
    EXPECT_EQ(boss.node->Layer(), Defult_Layer::Layer_Enemy);
  }
}

TEST_P(Bosses, ARestartInMidSkillIsCleanAndTheNextKillWinsTheRun) {
  for (int skill = 0; skill < GetParam().second; ++skill) {
    Rouge_Enemy& interrupted = Summon();
    const auto& skills = interrupted.m_fsm->Mechine("Skill")->allstat;
    // The order in which the map lists the skills does not matter, since the outer loop steps
    // through each position once.
    Perform(interrupted, std::next(skills.begin(), skill)->first);
    Wait(1.3f);
    Start({});
  }
  // Gives whatever the interrupted skills may have left behind eight seconds to reach the player,
  // whose health must still be full.
  Wait(8);
  EXPECT_EQ(Player().Hp(), 100);

  Rouge_Enemy& boss = Summon();
  Rouge_Item& knife = Give("Item_knife");
  boss.OutScreen(kRight, &knife);
  // What the boss loses by being flung off the screen is credited to the item that did it.
  EXPECT_EQ(knife.item_CaseDamage, boss.MaxHp() - boss.Hp());
  // The boss may be immune after that loss, and the kill has to wait until this has passed.
  ASSERT_TRUE(WaitUntil([&] { return !boss.IsImmune(); }));
  Kill(boss);
  EXPECT_TRUE(UIManager::Instance()->KillBoss);
  EXPECT_TRUE(WaitUntil([] { return UIManager::Instance()->CurrentPanel() == Name("GameResultCtrl"); }));
}

// The numbers must follow the bosses' skills: with one too low, the tests above would leave skills
// out without failing.
INSTANTIATE_TEST_SUITE_P(Both, Bosses, ::testing::Values(std::pair{"Boss_DarkSword", 9}, std::pair{"Boss_Rapper", 8}));

TEST_F(BossFight, TheSwordsStrafingStartsOneRestEvenWhenItsShotsOutlastIt) {
  Rouge_Enemy& boss = Summon("Boss_DarkSword");
  // Its way to the edge then takes nine of the skill's ten seconds.
  boss.node->SetPosition(kZero);
  // AddMoveSpeed adds to the speed, so the present one is taken off to arrive at 23/9, at which 23
  // units take nine seconds.
  boss.AddMoveSpeed(23.f / 9 - boss.MoveSpeed());
  Perform(boss, "FSM_Boss_DarkSword_Skill5");
  ASSERT_TRUE(WaitUntil([&] { return Resting(boss); }, 10.1f));

  // The last shot leaves within three seconds, and this skill lasts seven and a half.
  const Name next = "FSM_Boss_DarkSword_Skill6";
  boss.m_fsm->Mechine(kNormalMechine)->curStat->RenewLife();
  boss.m_fsm->ChangeStat(next, Name("Skill"));
  // Seven seconds stay just inside the skill's seven and a half. A second rest, started by a late
  // shot, would break it off earlier.
  EXPECT_FALSE(WaitUntil([&] { return boss.m_fsm->CurrentStat() != next; }, 7));
}

TEST_F(BossFight, ASwordWithoutSpeedStillEndsEverySkill) {
  Rouge_Enemy& boss = Summon("Boss_DarkSword");
  // Without speed, a move that ends on arrival would never end, so every skill needs another way
  // to finish within the 15 seconds.
  boss.AddMoveSpeed(-boss.MoveSpeed());
  ASSERT_EQ(boss.MoveSpeed(), 0);
  for (const auto& [skill, state] : boss.m_fsm->Mechine("Skill")->allstat) {
    Perform(boss, skill);
    EXPECT_TRUE(WaitUntil([&] { return Resting(boss); }, 15)) << skill.Text();
  }
}

TEST_F(BossFight, OnlyTheSwordShrugsOffASecondHitInTheSameInstant) {
  for (const auto& [id, lost] : {std::pair{"Boss_DarkSword", 100}, std::pair{"Boss_Rapper", 200}}) {
    Rouge_Enemy& boss = Summon(id);
    Hit(boss, 100);
    Hit(boss, 100);
    // No frame passes between the two hits of 100: a loss of 100 means that the second was
    // ignored, 200 that both counted.
    EXPECT_EQ(boss.MaxHp() - boss.Hp(), lost) << id;
  }
}

TEST_F(BossFight, AtTheRunsEndOnlyTheOgreForgetsWhatItsOwnSkillsWaitedFor) {
  for (const auto& [id, forgets] : {std::pair{"Boss_DarkSword", false}, std::pair{"Boss_Rapper", true}}) {
    // The round before ended its run, so each boss gets a new one.
    Start({});
    Rouge_Enemy& boss = Summon(id);
    int heard = 0;
    boss.eventManager.AddEvent(EntityEvents::IdleEnded, {&Player(), [&] { ++heard; }});
    Raise(Events::GameLost);
    // Raised by hand after the run is lost: the listener stays silent only if the boss has dropped
    // it by then.
    boss.eventManager.TriggerEvent(EntityEvents::IdleEnded);
    EXPECT_EQ(heard == 0, forgets) << id;
  }
}

TEST_F(BossFight, ADestroyedEnemyNoLongerHearsItsOwnBus) {
  for (const std::string id : {"Boss_DarkSword", "Boss_Rapper", "Enemy_zombie"}) {
    Rouge_Enemy& enemy = id.starts_with("Boss") ? Summon(id) : Spawn(id, {.at = kZero});
    int heard = 0;
    enemy.eventManager.AddEvent(EntityEvents::IdleEnded, {&Player(), [&] { ++heard; }});
    Destroy(enemy.node);
    Frames(1);
    enemy.eventManager.TriggerEvent(EntityEvents::IdleEnded);
    EXPECT_EQ(heard, 0) << id;
  }
}

}  // namespace
