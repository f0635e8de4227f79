/*
 * Prepares a preferences folder on disk, launches the game from it and reads the notice about the
 * state of the save. The folder has to be filled first and opened before Launch, since the game
 * works from the store that is open then. Restart separates the cases, and the folder is removed
 * between them so that no older copy or damaged file is carried over. The last test follows when
 * anything is written to that folder at all.
 */
#include <unistd.h>

#include <fstream>

#include "engine/base/format.h"
#include "engine/platform/preferences.h"
#include "engine/scene/node.h"
#include "game/records/save_data.h"
#include "support/game_test.h"

namespace {

namespace fs = std::filesystem;

/// Progress kept on disk, as the real game keeps it.
class StoredProgress : public GameTest {
 protected:
  ~StoredProgress() override { fs::remove_all(folder); }

  /// Saves a returning player's progress, with that many coins, in the folder.
  void SaveCoins(int coins, int language = 0) {
    // A store of its own, so that the running game's store stays untouched.
    Preferences stored;
    stored.Open(folder);
    stored.SetInt("AggrePrivacy", 1);
    // The doubled braces are escapes: language 1 gives {"Language":1}.
    stored.SetText("Settings", Format(R"({{"Language":{0}}})", language));
    stored.SetText("SaveFile", Format(R"({{"Coin":{0}}})", coins));
    ASSERT_TRUE(stored.Save());
  }

  // One extra byte at the end is enough for the file not to count as whole.
  void Damage(const char* file) { std::ofstream(folder / file, std::ios::app) << "x"; }

  void LaunchFromDisk() {
    Preferences::Current().Open(folder);
    Launch();
  }

  // Asks for activity in the scene, so a notice under a hidden parent does not count as shown.
  static bool NoticeShows() { return NodeAt("SaveNotice/Notice").ActiveInScene(); }

  const fs::path folder = fs::temp_directory_path() / ("swarmhold-notice-" + std::to_string(getpid()));
};

TEST_F(StoredProgress, ARestoredOrLostSaveIsToldOnceInThePlayersLanguage) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char *zh, *en;
  };
  // Saving 12000 and then 12345 leaves the first in the previous copy, so damage to the newest
  // file must bring back 12000.
  const Case cases[] = {
      {"the previous copy",
       [this] {
         SaveCoins(12000);
         SaveCoins(12345);
         Damage("preferences");
       },
       "已恢复上一份存档：12000 金币。损坏的文件保留为 preferences.damaged-1。",
       "the copy before it was restored: 12000 coins. The damaged file is kept as preferences.damaged-1."},
      {"nothing",
       [this] {
         SaveCoins(12000);
         SaveCoins(12345);
         Damage("preferences");
         Damage("preferences.previous");
       },
       "进度从头开始。损坏的文件保留为 preferences.damaged-1, preferences.previous.damaged-1。",
       "so progress starts afresh. The damaged files are kept as preferences.damaged-1, "
       "preferences.previous.damaged-1."},
      {"an unreadable record",
       [this] {
         SaveCoins(12000);
         Preferences stored;
         stored.Open(folder);
         // The closing brace is left out. The file around the record is whole, so no earlier copy
         // is brought in and the record itself is what fails.
         stored.SetText("SaveFile", R"({"Coin":12)");
         stored.Save();
       },
       "存档无法读取", "It is kept as SaveFile.unreadable."},
  };
  for (const Case& test : cases) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(Format("{0}, language {1}", test.what, language));
      // Must come before prepare, or files left by the last case would become this one's previous
      // copy.
      fs::remove_all(folder);
      test.prepare();
      Restart();
      Preferences::Current().Open(folder);
      // Written after opening, because prepare saved language 0 and a lost file has no settings
      // left.
      Preferences::Current().SetText("Settings", Format(R"({{"Language":{0}}})", language));
      Launch();
      ASSERT_TRUE(NoticeShows());
      EXPECT_NE(TextAt("SaveNotice/Notice/Words").find(language == 0 ? test.zh : test.en), std::string::npos)
          << TextAt("SaveNotice/Notice/Words");
      // With nothing restored the player is asked to agree again, and reads the notice after.
      if (!Reachable("Menu/Play")) Click("Consent/Agree");
      EXPECT_TRUE(Reachable("Menu/Play"));
      EXPECT_TRUE(NoticeShows());

      // Loads the page again in the same process, where the notice must not come back.
      LoadScene("MainPage");
      Frames(1);
      EXPECT_FALSE(NoticeShows()) << "a second visit to the page";
    }
  }
}

TEST_F(StoredProgress, TheNoticeClosesAndAWholeSaveOrANewPlayerGetsNone) {
  SaveCoins(12000);
  SaveCoins(12345);
  Damage("preferences");
  LaunchFromDisk();
  Click("SaveNotice/Notice/Close");
  EXPECT_FALSE(NoticeShows());

  // First a whole save and then an empty folder, which is how a new player starts.
  for (bool newPlayer : {false, true}) {
    fs::remove_all(folder);
    if (!newPlayer) SaveCoins(12345);
    Restart();
    LaunchFromDisk();
    EXPECT_FALSE(NoticeShows());
  }
}

TEST_F(StoredProgress, APlayerWithoutAHomeFolderIsToldThatNothingWillBeSaved) {
  // Stands in for a machine without a home folder. The settings are put in memory just to have the
  // notice in English.
  Preferences::Current().OpenNowhere();
  Preferences::Current().SetText("Settings", R"({"Language":1})");
  Boot();
  ASSERT_TRUE(NoticeShows());
  EXPECT_EQ(TextAt("SaveNotice/Notice/Words"),
            "There is no home folder, so neither progress nor settings will be saved.");
}

TEST_F(StoredProgress, QuittingOnThePrivacyScreenWritesNothingAndAfterConsentSaves) {
  const std::pair<const char*, std::function<void()>> quits[] = {
      {"the refuse button", [this] { Click("Consent/Refuse"); }},
      {"a request to quit", [this] { engine->Quit(); }},
  };
  for (const auto& [how, quit] : quits) {
    SCOPED_TRACE(how);
    Restart();
    LaunchFromDisk();
    quit();
    EXPECT_TRUE(engine->Quitting());
    // Not even an empty folder may be left behind by a player who has not agreed.
    EXPECT_FALSE(fs::exists(folder));
  }

  Restart();
  LaunchFromDisk();
  Click("Consent/Agree");
  // Nothing here calls Save, so the seven coins reach the disk only if quitting writes them.
  SaveDataManager::Instance().SetCoin(7);
  engine->Quit();
  Restart();
  Preferences::Current().Open(folder);
  // Loads straight from the reopened folder, without launching the game in between.
  SaveDataManager::Instance().Load();
  EXPECT_EQ(SaveDataManager::Instance().Coin(), 7);
}

}  // namespace
