/*
 * Ends runs by raising game events or by leaving through the pause panel, then compares the reward
 * text with the coins and counters in the save. The clock and the kill count are set directly, so
 * a long run costs no playing time. Where a result has to outlive the process, Relaunch comes
 * before the check, so that the values are read back from storage.
 */
#include "core/events/events.h"
#include "engine/platform/preferences.h"
#include "game/hud/ui_manager.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "support/run_test.h"

namespace {

class Result : public Run {
 protected:
  static SaveDataManager& Save() { return SaveDataManager::Instance(); }
  static UIManager& Hud() { return *UIManager::Instance(); }

  /// Plays on until there would be something to pay, and then clicks a button of the pause panel.
  void LeaveFromPause(std::string_view button) {
    Wait(1.1f);
    Hud().currentTime(130);
    Click("PauseButton");
    Wait(0.4f);
    // Flips the damage text setting, which LeavingFromThePausePanelSavesTheSettings looks for
    // after a relaunch.
    Click("DamageText");
    Click(button);
    // Loading has to be seen to begin before the next scene is awaited.
    ASSERT_TRUE(WaitUntil([] { return Scene::Current().Loading(); }, 3));
    ASSERT_TRUE(WaitForNextScene());
  }
};

// The two wins differ only in difficulty, and 6 pays 16500 where 0 pays 8250. A loss at 10 seconds
// shows x0, while one at 9.9 seconds shows the failure text despite its 50 kills.
TEST_F(Result, TheRewardFollowsTheOutcomeTheKillsTheTimeAndTheDifficulty) {
  enum Ending { Lost, Won, BossKilled };
  const struct {
    Ending ending;
    float seconds;
    int kills, difficulty, coins;
    const char* text;
  } cases[] = {{Lost, 450, 250, 2, 2185, "x2185"}, {Lost, 10, 2, 2, 0, "x0"},
               {Lost, 9.9f, 50, 2, 0, "保存失败"}, {Won, 5, 1000, 0, 8250, "x8250"},
               {Won, 5, 1000, 6, 16500, "x16500"}, {BossKilled, 5, 1000, 2, 21000, "x21000"}};
  for (const auto& run : cases) {
    Start({.difficulty = run.difficulty});
    // Emptied for each case, so that the balance afterwards is this run's reward alone. The play
    // counters are left to add up.
    Save().SetCoin(0);
    Hud().currentTime(run.seconds);
    Horde().killenemiesCount = run.kills;
    if (run.ending == BossKilled) {
      Raise(Events::BossKilled, nullptr);
    } else {
      Raise(run.ending == Won ? Events::GameWon : Events::GameLost);
    }
    EXPECT_EQ(TextAt("Reward"), run.text);
    EXPECT_EQ(Save().Coin(), run.coins);
  }
  // Six runs end above but the total is five, so one of them is not counted.
  EXPECT_EQ(Save().CharacterPlayCounter.Get(Game().playerID), (SaveDataManager::PlayCount{3, 2, 5}));
}

TEST_F(Result, TheDebugModePaysNothingAndSaysSoOfAWinInEnglish) {
  for (const auto& [won, text] : {std::pair{true, "SaveFailed"}, {false, "保存失败"}}) {
    Start({});
    // Set after Start and before the ending, so the run itself is ordinary up to the moment of
    // payment.
    SettingMgr::Instance().DebugMod = true;
    Save().SetCoin(0);
    Hud().currentTime(450);
    Raise(won ? Events::GameWon : Events::GameLost);
    EXPECT_EQ(TextAt("Reward"), text);
    EXPECT_EQ(Save().Coin(), 0);
  }
}

TEST_F(Result, OfThreeRunsOnlyTheFinishedOneIsPaidOnceAndANewProcessFindsTheCoins) {
  LeaveFromPause("Pause/MainPage");
  ASSERT_EQ(Scene::Current().SceneName(), "MainPage");
  Start({});
  LeaveFromPause("Pause/Restart");
  EXPECT_EQ(Save().Coin(), 0);

  Wait(0.5f);
  // With the clock at the full length of the run, three endings raised in a row must still come to
  // one win, no loss and a single payment of 10000.
  Hud().currentTime(Horde().GameTime);
  Raise(Events::GameLost);
  Raise(Events::GameWon);
  Raise(Events::GameLostWithItems, {});
  Wait(1);
  EXPECT_FALSE(NodeAt("Defeat").Active());
  EXPECT_EQ(NodeAt("Table/Content").ChildCount(), 1) << "this run's skill card";
  EXPECT_EQ(Save().GetBuyItemCount("Item_skillMgr"), 1);
  Click("Result/MainPage");
  Wait(2);
  EXPECT_EQ(Scene::Current().SceneName(), "MainPage");

  Relaunch();
  EXPECT_EQ(Save().Coin(), 10000);
  EXPECT_EQ(Save().WinSummary, 1);
  EXPECT_EQ(Save().LoseSummary, 0);
}

TEST_F(Result, LeavingFromThePausePanelSavesTheSettings) {
  LeaveFromPause("Pause/Restart");
  Relaunch();
  EXPECT_FALSE(SettingMgr::Instance().setting_ShowDmgText());
}

TEST_F(Result, ASaveThatFailsSaysSoAndKeepsTheCoinsInMemory) {
  // /dev/null is a device and not a folder, so nothing can be created below it and the save has to
  // fail.
  Preferences::Current().Open("/dev/null/nowhere");
  Raise(Events::GameWon);
  EXPECT_EQ(TextAt("Reward"), "保存失败");
  EXPECT_EQ(Save().Coin(), 10000);
}

}  // namespace
