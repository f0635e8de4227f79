/*
 * Walks through the main page from the consent question to the menu and its settings panel. Tests
 * launch or boot the game, click as a player would, and read labels, the window and the stored
 * preferences. Relaunching shows what was really saved, as opposed to what was only held in
 * memory.
 */
#include "game/menu/main_page.h"

#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "game/menu/menu_settings.h"
#include "game/records/settings.h"
#include "support/game_test.h"

namespace {

using MainPage = GameTest;

TEST_F(MainPage, TheFirstStartAsksForConsentAndTheSecondGoesStraightToTheMenu) {
  Launch();
  EXPECT_FALSE(NodeAt("Menu/Play").Active());
  // Nothing may be stored before the player agrees; the profile's presence is what lets the second
  // start skip the question.
  EXPECT_FALSE(Preferences::Current().Has("LocalProfile"));
  Click("Consent/Agree");
  EXPECT_TRUE(Reachable("Menu/Play"));
  EXPECT_NE(TextAt("Nickname"), "");

  Relaunch();
  EXPECT_TRUE(Reachable("Menu/Play"));
}

TEST_F(MainPage, RefusingQuitsAndTheQuestionComesAgain) {
  Launch();
  Click("Consent/Refuse");
  EXPECT_TRUE(engine->Quitting());
  Relaunch();
  EXPECT_TRUE(Reachable("Consent/Agree"));
}

TEST_F(MainPage, LoggingOutForgetsTheProfileAndHidesTheMenu) {
  Boot();
  Click("LogOut");
  EXPECT_FALSE(Reachable("Menu/Play"));
  EXPECT_FALSE(Preferences::Current().Has("LocalProfile"));
  Click("LogIn");
  EXPECT_TRUE(Reachable("Menu/Play"));
}

TEST_F(MainPage, TheStoredSettingsComeIntoForceHeldToTheirRanges) {
  // Stored before booting, because the settings are read at the start. The difficulty 9 is held to
  // 6, and the language 2, past English at 1, still gives English labels. A negative resolution
  // index must lead to a real window size too.
  Preferences::Current().SetText("Settings", R"({"Language":2,"GameDifficulty":9,"resolutionIndex":-3,
      "GameFrameIndex":4,"OpenFullScreen":false,"OpenBgm":false,"BgsVolume":0.25})");
  Boot();
  EXPECT_EQ(TextAt("Menu/Play"), "Play");
  EXPECT_EQ(Game().GameDiffyculty, 6);
  EXPECT_EQ(Window::Current().Size(), Vec2i(960, 540));
  EXPECT_EQ(Window::Current().frameCap, 0);
  EXPECT_FALSE(NodeAt("Settings/Music/Volume").Get<Slider>()->interactive);
  EXPECT_EQ(TextAt("Settings/Effects/Percent"), "25%");
}

TEST_F(MainPage, ANewLanguageRelabelsThePageAndIsSavedWhenThePanelCloses) {
  Boot();
  EXPECT_EQ(TextAt("Menu/Quit"), "退出");
  Click("OpenSettings");
  Wait(0.4f);
  Choose("Language/Choice", 1);
  EXPECT_EQ(TextAt("Menu/Quit"), "Quit");
  EXPECT_EQ(TextAt("Difficulty/Choice"), "Normal");

  Click("Settings/Close");
  // The panel is still closing here, and no other page may open until that has ended, 0.4 s later
  // at most.
  EXPECT_FALSE(MainPageCtrl::Instance()->CanOpenNewPage());
  Wait(0.4f);
  EXPECT_TRUE(MainPageCtrl::Instance()->CanOpenNewPage());
  Relaunch();
  EXPECT_TRUE(SettingMgr::Instance().IsEnglish());
}

TEST_F(MainPage, EscapeClosesAnOpenListAndThenTheSettings) {
  Boot();
  Click("OpenSettings");
  Wait(0.4f);
  const auto escape = [this] {
    Input::Tap(Key::Escape);
    Frames(2);
  };
  Click("Difficulty/Choice");
  ASSERT_TRUE(NodeAt("Difficulty/Choice").Get<Dropdown>()->IsOpen());
  // An open list takes the first Escape for itself, so the panel behind it stays open until the
  // second.
  escape();
  EXPECT_FALSE(NodeAt("Difficulty/Choice").Get<Dropdown>()->IsOpen());
  EXPECT_TRUE(MainPageCtrl::Instance()->IsOpen(*GameSettings::Instance()));
  escape();
  Wait(0.4f);
  EXPECT_FALSE(MainPageCtrl::Instance()->IsOpen(*GameSettings::Instance()));
}

TEST_F(MainPage, TheResolutionFieldShowsTheWindowsSizeHoweverItCameAbout) {
  Boot();
  Click("OpenSettings");
  Wait(0.4f);
  Window& window = Window::Current();
  // Larger than the windowed sizes below, so that full screen can be told from them.
  window.displaySize = {2560, 1440};
  SettingMgr& settings = SettingMgr::Instance();
  // The order matters, as each step starts from what the last one left. The size dragged to, 1500
  // by 844, has to survive the trip through full screen and come back in the fourth step, until a
  // choice from the list replaces it.
  const std::pair<std::function<void()>, const char*> changes[] = {
      {[&] { settings.SetFullScreen(false); }, "1920 × 1080"},
      {[&] { window.ReportSize({1500, 844}, true); }, "1500 × 844"},
      {[&] { settings.SetFullScreen(true); }, "2560 × 1440"},
      {[&] { settings.SetFullScreen(false); }, "1500 × 844"},
      {[&] { Choose("Resolution/Choice", 1); }, "1280 × 720"},
  };
  for (const auto& [change, shown] : changes) {
    change();
    Frames(2);
    EXPECT_EQ(TextAt("Resolution/Choice/Chosen"), shown);
  }
  EXPECT_EQ(NodeAt("Resolution/Choice").Get<Dropdown>()->Value(), 1);
}

}  // namespace
