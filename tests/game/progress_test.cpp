/*
 * Checks what outlives a run: coins, upgrades, achievements and the pages that show them. Tests
 * buy, win or kill, then start again from the stored records and compare. The first goes further
 * and lets a child process be killed in the middle of play, so only what had already reached the
 * disk can count.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/audio/audio_manager.h"
#include "core/events/events.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/slider.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/save_data.h"
#include "support/run_test.h"

namespace {

class Progress : public Run {
 protected:
  // Left empty so that no run starts by itself: some tests need the menu first, or records set
  // before anything is loaded.
  void SetUp() override {}

  static SaveDataManager& Saved() { return SaveDataManager::Instance(); }

  static const Achievement& Goal(const std::string& id) {
    // The id must be in the list, as the result of the search is dereferenced at once.
    return *std::ranges::find(Game().achievements, id, &Achievement::ID);
  }

  void OpenUpgrades() {
    Click("OpenUpgrades");
    Wait(0.5f);
  }
};

TEST_F(Progress, AnUpgradeSurvivesAKillStrengthensTheNextRunAndIsRefundedInFull) {
  // Named before the fork, so both processes hold the same path although their ids differ.
  const std::filesystem::path folder = ::testing::TempDir() + "swarmhold-progress-" + std::to_string(getpid());
  const pid_t buyer = fork();
  if (buyer == 0) {
    Preferences::Current().Open(folder);
    Boot();
    Saved().SetCoin(2000);
    OpenUpgrades();
    for (int i = 0; i < 3; ++i) Click("Upgrades/Buy");
    // SIGKILL cannot be caught, so no destructor and no save on quitting runs. The upgrades must
    // have been written when they were bought.
    raise(SIGKILL);
  }
  // The child has to be gone before its folder is opened here, or its records might be read half
  // way through the purchases.
  waitpid(buyer, nullptr, 0);

  Preferences::Current().Open(folder);
  Start({});
  EXPECT_EQ(Saved().Coin(), 2000 - 500 - 1100) << "the third level costs more than is left";
  EXPECT_EQ(Player().MaxHp(), 130);

  Game().ReturnToMainPage();
  ASSERT_TRUE(WaitForNextScene());
  OpenUpgrades();
  // The refund gives back both prices: 400 + 500 + 1100 = 2000.
  Click("Upgrades/Reset");
  EXPECT_EQ(TextAt("Purse/Amount"), "2000");
  EXPECT_EQ(TextAt("Now/Bonus"), "");
  std::filesystem::remove_all(folder);
}

TEST_F(Progress, BuyingAnUpgradeIsSilentWhetherItIsSoldOrRefused) {
  Boot();
  Saved().SetCoin(600);
  OpenUpgrades();
  for (int i = 0; i < 2; ++i) Click("Upgrades/Buy");
  EXPECT_EQ(Saved().Coin(), 100) << "one level sold, the next refused";
  for (const AudioSource* voice : AudioManager::Instance()->node->Find("SfxPlayer")->GetAll<AudioSource>()) {
    // The clip's name is read only if the expectation fails, so a voice that never had a clip is
    // no trouble.
    EXPECT_FALSE(voice->IsPlaying()) << voice->clip->name;
  }
}

TEST_F(Progress, AWonRunAdvancesItsAchievementsOnceAndTheyAreKept) {
  Start({});
  Kill(Spawn("Enemy_zombie"));
  Wait(1);
  Raise(Events::GameWon);
  Raise(Events::GameWon);
  // Read before the relaunch, which replaces the game that holds it.
  const int reward = Game().GainCoinSummary;

  Relaunch();
  EXPECT_EQ(Saved().Coin(), reward);
  EXPECT_EQ(Saved().WinSummary, 1);
  EXPECT_TRUE(Goal("Ach_first_win").GetCompelete());
  const std::pair<const char*, int> expected[] = {{"Ach_champion", 1}, {"Ach_defeat", 0},     {"Ach_zombies", 1},
                                                  {"Ach_ranger", 0},   {"Ach_coins", reward}, {"Ach_collector", 1}};
  for (const auto& [id, progress] : expected) EXPECT_EQ(Goal(id).GetPreValue(), progress) << id;

  // Each bar on the page fills to its share of the goal.
  const Node& bars = NodeAt("Achievements/Window/List/Window/Content");
  // The loop pairs bars and achievements by index, so their counts have to agree first.
  ASSERT_EQ(bars.ChildCount(), Count(Game().achievements));
  for (int i = 0; i < bars.ChildCount(); ++i) {
    const Achievement& goal = Game().achievements[i];
    EXPECT_FLOAT_EQ(bars.Child(i)->Find("Progress")->Get<Bar>()->Value(),
                    std::min(1.f, Share(goal.GetPreValue(), goal.GetMaxValue())))
        << goal.ID();
  }
}

TEST_F(Progress, ThePagesFollowTheLanguageAndTheCodexTurnsToItsLastPageAndNoFurther) {
  Preferences::Current().SetText("Settings", R"({"Language":0})");
  Boot();
  Click("OpenSettings");
  Wait(0.5f);
  Choose("Language/Choice", 1);
  Click("Settings/Close");
  Wait(0.5f);
  EXPECT_EQ(TextAt("Upgrades/Next/Bonus"), "Max HP <color=#ff5163>+15</color>");
  EXPECT_EQ(TextAt("Goal/Words"), Game().achievements[0].GetAchievementDes(false));

  Click("OpenCodex");
  Wait(0.5f);
  // Pages hold 30 entries and are counted from 0: 30 items end on page 0, 31 on page 1.
  const int lastPage = (Count(Game().itemDics) - 1) / 30;
  // One click more than there are pages to turn; the last must change nothing.
  for (int i = 0; i <= lastPage; ++i) Click("Codex/Following");
  EXPECT_EQ(TextAt("PageNumber"), std::to_string(lastPage + 1));
  EXPECT_EQ(TextAt("Entry/Name"), Game().itemDics.At(30 * lastPage).second->GetItemName());

  const Node& pages = NodeAt("Codex/Window/Pages");
  const auto offset = [&](int page) { return pages.Child(page)->Get<Box>()->Offset(); };
  // Pages out of view are not switched off but moved 3000 away on both axes.
  for (int i = 0; i <= lastPage; ++i) EXPECT_EQ(offset(i), i == lastPage ? kZero : Vec2(3000, 3000));
  EXPECT_FALSE(Reachable("Codex/Window/Pages/LibraryPage/LibraryIcon"));
  // The log counts pages from 1, so stepping back to index lastPage - 1 prints lastPage.
  EXPECT_EQ(LogOf([&] { Click("Codex/Previous"); }), std::to_string(lastPage) + "\n");
  EXPECT_EQ(offset(lastPage - 1), kZero);
}

}  // namespace
