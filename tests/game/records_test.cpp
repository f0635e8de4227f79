/*
 * Checks how the save and the settings are loaded, repaired and written back, and how the settings
 * steer the clock. Most tests put JSON text straight into the preferences, load it, and compare
 * the managers' values or the text of the next save. The rules under test are that damage costs as
 * little as possible, that a failed load never destroys the player's text, and that records not
 * yet loaded are never written.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/events/events.h"
#include "engine/base/format.h"
#include "engine/platform/preferences.h"
#include "engine/scene/clock.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "support/game_test.h"

namespace {

class Records : public GameTest {
 protected:
  static Preferences& Stored() { return Preferences::Current(); }
  static SaveDataManager& Save() { return SaveDataManager::Instance(); }
  static SettingMgr& Settings() { return SettingMgr::Instance(); }

  void LoadSave(const std::string& text) {
    // Restarting first keeps values from an earlier text from showing through where the new one
    // lacks a key.
    Restart();
    Stored().SetText("SaveFile", text);
    Save().Load();
  }
};

TEST_F(Records, TheLogTellsWhenTheServicesAreUpWhichClassesWereChosenAndWhenTheRecordsAreSorted) {
  Restart();
  // The first two lines are logged when a service is first asked for, so these cases need the
  // restart above and must ask inside the logged action.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { SettingMgr::Instance(); }, "SettingMgr is Init\n"},
      {[] { GameMgr::Instance(); }, "GameMgr Is Init\n"},
      {[] { GameMgr::Instance().SetFightStype(3, 5); }, "3 5\n"},
      {[] { Save().SortAll(); }, "Sorted\n"},
  };
  for (const auto& [action, line] : cases) EXPECT_THAT(LogOf(action), ::testing::HasSubstr(line));
}

TEST_F(Records, BothKeepTheirKeysOrderAndTypesThroughALoadAndASave) {
  const std::string save =
      R"({"Coin":120,"PowerUpCostCoin":30,"GameTime":0.0,"WinSummary":2,"LoseSummary":5,"PlayerID":["Z","A"],)"
      R"("PlayerWinCount":[2,0],"PlayerLoseCount":[1,4],"PowerUpID":["luck","armor"],"PowerUpLevel":[3,1],)"
      R"("UnlockCharacters":["A"]})";
  const std::string settings =
      R"({"resolutionIndex":1,"BgmVolume":0.25,"BgsVolume":1.0,"OpenBgm":false,"OpenBgs":true,"OpenAutoMove":false,)"
      R"("OpenFullScreen":false,"OpenAutoSkill":false,"OpenDmgText":false,"GameFrameIndex":4,"Language":1,)"
      R"("GameDifficulty":5})";
  LoadSave(save);
  Stored().SetText("Settings", settings);
  SettingManager::Instance().LoadSettings();
  EXPECT_EQ(Save().CharacterPlayCounter.Get("Z"), (SaveDataManager::PlayCount{2, 1, 3}));

  // With the store emptied, the texts compared below can only come from this save. They are
  // compared letter by letter, so the order of keys, 0.0 against 0, and Z before A all count.
  // Saving the records writes the settings as well.
  Stored().Clear();
  EXPECT_TRUE(Save().Save());
  EXPECT_EQ(Stored().Text("SaveFile"), save);
  EXPECT_EQ(Stored().Text("Settings"), settings);
}

TEST_F(Records, AnUnreadableSaveIsKeptAsideAndCountsAsAFirstStart) {
  // Three ways to be unreadable: cut off in the middle, sound JSON that is not an object, and a
  // byte that never occurs in UTF-8. The save that follows must not cost the player the old text.
  for (const char* text : {R"({"Coin":120,"PowerUpCo)", "[1]", "\xff"}) {
    LoadSave(text);
    EXPECT_TRUE(Save().isFirstInGame);
    EXPECT_EQ(Save().Coin(), 0);
    Save().Save();
    EXPECT_EQ(Stored().Text("SaveFile.unreadable"), text);
  }
}

TEST_F(Records, ADamagedKeyCostsOnlyItself) {
  // The coins are held to INT_MAX, and a word instead of a number gives 0. One wrong entry, the 7,
  // drops the whole list of characters. Parallel lists are used as far as the shortest reaches:
  // one loss count leaves one character, and the level 9 without an id is ignored.
  LoadSave(R"({"Coin":99999999999,"WinSummary":"many","LoseSummary":4,"UnlockCharacters":["A",7],
      "PlayerID":["A","B"],"PlayerWinCount":[1,2,3],"PlayerLoseCount":[5],"PowerUpID":["luck"],"PowerUpLevel":[2,9]})");
  EXPECT_EQ(Save().Coin(), INT_MAX);
  EXPECT_EQ(Save().WinSummary, 0);
  EXPECT_EQ(Save().LoseSummary, 4);
  EXPECT_TRUE(Save().UnLockCharacter.empty());
  EXPECT_EQ(Save().CharacterPlayCounter.size(), 1u);
  EXPECT_EQ(Save().GetPowerUpLevels("luck"), 2);

  const std::pair<const char*, MyGameSettings> cases[] = {
      {R"({"Language":1,"OpenB)", {}},
      {R"({"BgmVolume":7,"BgsVolume":-1,"OpenBgm":"no","Language":1})",
       {.BgmVolume = 1, .BgsVolume = 0, .Language = 1}},
  };
  for (const auto& [text, expected] : cases) {
    Stored().SetText("Settings", text);
    SettingManager::Instance().LoadSettings();
    EXPECT_EQ(SettingManager::Instance().gameSettings, expected) << text;
  }
}

TEST_F(Records, CountsThatPlayCannotMakeNegativeAreLoadedAsNone) {
  LoadSave(R"({"Coin":-5,"PowerUpCostCoin":-99999999999,"WinSummary":-1,"LoseSummary":-2147483648,
      "PlayerID":["A"],"PlayerWinCount":[-3],"PlayerLoseCount":[-4],"PowerUpID":["luck"],"PowerUpLevel":[-9]})");
  Stored().SetText("Achievements", R"({"Ach_coins":-12})");
  Save().Load();
  EXPECT_EQ(Save().Coin(), 0);
  EXPECT_EQ(Save().PowerUpCostCoin, 0);
  EXPECT_EQ(Save().WinSummary + Save().LoseSummary, 0);
  EXPECT_EQ(Save().CharacterPlayCounter.Get("A"), (SaveDataManager::PlayCount{0, 0, 0}));
  EXPECT_EQ(Save().GetPowerUpLevels("luck"), 0);
  EXPECT_EQ(Save().GetAchievementLevel("Ach_coins"), 0);
  // A negative cost taken as it stands would turn the refund into a charge.
  Save().ResetPowerUp();
  EXPECT_EQ(Save().Coin(), 0) << "a refund takes nothing away";
}

TEST_F(Records, TheGamePlaysOnAndSaysSoForAsLongAsSavingFails) {
  // Of this process alone, or two runs of the tests at once would trip over each other's file.
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / Format("swarmhold_not_a_folder-{0}", getpid());
  std::ofstream(file) << "x";
  // A folder cannot be made beneath a plain file, so saving fails until that file is removed.
  Stored().Open(file / "records");
  Boot();
  EXPECT_FALSE(Save().Save());
  Frames(1);
  EXPECT_TRUE(NodeAt("SaveWarning/Strip").Active());
  OpenCharacterSelect();
  EXPECT_TRUE(NodeAt("SaveWarning/Strip").Active());

  std::filesystem::remove(file);
  EXPECT_TRUE(Save().Save());
  Frames(1);
  EXPECT_FALSE(NodeAt("SaveWarning/Strip").Active());
  // By now the path is a folder with the new records in it, which a plain remove would refuse.
  std::filesystem::remove_all(file);
}

TEST_F(Records, AnyQuitSavesButNeverBeforeTheRecordsWereLoaded) {
  Stored().SetText("SaveFile", R"({"Coin":50})");
  Game();
  // Quitting is asked for before the records are loaded; a save now would put 0 coins over the
  // stored 50.
  engine->quitRequested();
  Boot();
  Save().AddCoin(25);
  Settings().SetShowDmgText(false);
  engine->Quit();

  Relaunch();
  EXPECT_EQ(Save().Coin(), 75);
  EXPECT_FALSE(Settings().setting_ShowDmgText());
}

TEST_F(Records, AResetRefundsTheUpgradesAndOnlyARealChangeIsAnnounced) {
  LoadSave(R"({"Coin":10,"PowerUpCostCoin":30,"PowerUpID":["luck"],"PowerUpLevel":[2]})");
  std::vector<int> heard;
  Listen(Events::SavedCoinsChanged, {&Game(), [&](int coins) { heard.push_back(coins); }});
  Save().ResetPowerUp();
  // The first reset brings 10 + 30 = 40 coins. The second has nothing left to refund, so the sum
  // does not change and nobody is told.
  Save().ResetPowerUp();
  EXPECT_EQ(heard, std::vector{40});
  EXPECT_EQ(Save().GetPowerUpLevels("luck"), 0);
}

TEST_F(Records, APauseResumesAtTheSpeedBeforeItAndNeverStaysPaused) {
  Settings().SetTimeScale(1.5f);
  Settings().SetTimeScale(0);
  Settings().ResumeTimeScale();
  EXPECT_EQ(Clock::Scale(), 1.5f);

  Settings().SetTimeScale(0);
  // The second pause finds the clock already at 0. Resuming to that would leave the game stuck, so
  // it goes on at 1 instead.
  Settings().SetTimeScale(0);
  Settings().ResumeTimeScale();
  EXPECT_EQ(Clock::Scale(), 1);

  Raise(Events::GameLost);
  EXPECT_EQ(Clock::Scale(), 0);
}

}  // namespace
