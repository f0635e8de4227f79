/*
 * Plays a run and checks what is drawn over it: the clock, counters, pause menu, quick-use
 * buttons, health bar, stat rows and notices. Tests act through the UI manager, raised events, key
 * presses or clicks, let frames pass, and read the nodes' text, size and state. Pausing shows as a
 * clock scale of 0, which is how several tests tell whether the menu has taken hold.
 */
#include <gmock/gmock.h>

#include "core/events/events.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/pages_ahead.h"
#include "engine/ui/text.h"
#include "game/hud/flow_up_text.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "game/select/run_choice.h"
#include "items/consumables/consumable.h"
#include "items/item/item_config.h"
#include "support/run_test.h"

namespace {

class Hud : public Run {
 protected:
  static UIManager& Ui() { return *UIManager::Instance(); }

  void Press(Key key) {
    // The tap gets two frames to take effect before the caller looks at the outcome.
    Input::Tap(key);
    Frames(2);
  }
};

TEST_F(Hud, TheClockAnnouncesEachNewMinuteOnceAndWinsAtTheTimeLimit) {
  std::vector<int> minutes;
  Listen(Events::MinutePassed, {&Ui(), [&](int minute) { minutes.push_back(minute); }});
  // 59.9 announces nothing, 60.1 announces minute 1, 65.4 is still in minute 1, and 185 jumps to
  // minute 3. A skipped minute is not made up for, so 2 is never heard.
  for (const float seconds : {59.9f, 60.1f, 65.4f, 185.f}) Ui().currentTime(seconds);
  EXPECT_EQ(minutes, (std::vector{1, 3}));
  EXPECT_EQ(TextAt("Clock"), "03 : 05");

  Ui().currentTime(Horde().GameTime - 0.1f);
  EXPECT_FALSE(NodeAt("Victory").Active());
  Wait(0.2f);
  EXPECT_TRUE(NodeAt("Victory").Active());
  EXPECT_EQ(Clock::Scale(), 0);
}

// The run's first frame shows the class weapon, and the shop names its pages only once the run has stocked it: the
// hero's pages, named anew as the run shows its body, keep the weapon's, or its page would be let go in between and
// loaded again by the frame that draws it.
TEST_F(Hud, TheHerosPagesInARunKeepThoseOfTheClassWeapon) {
  for (int classIndex = 0; classIndex < kClassCount; ++classIndex) {
    const std::string weapon = ClassWeapon(classIndex);
    const auto* config = weapon.empty() ? nullptr : FindConfig<ItemScobj>(weapon + "_sc");
    // A class without a weapon, a config for it or pages named in that config has nothing to keep,
    // so no run is started for it.
    if (!config || config->pagesAhead.empty()) continue;
    Start({.map = "Meadow", .classIndex = classIndex});
    for (const std::string& page : config->pagesAhead) {
      EXPECT_THAT(NamedPages("hero"), testing::Contains(page)) << weapon;
    }
  }
}

TEST_F(Hud, TheCountersShowTheEnemiesAliveAndThoseKilled) {
  Rouge_Enemy& first = Spawn("Enemy_zombie");
  Spawn("Enemy_zombie", {.at = {-3, 0}});
  Rouge_Enemy& third = Spawn("Enemy_zombie", {.at = {0, 3}});
  EXPECT_EQ(TextAt("Alive/Value"), "3");
  Kill(first);
  Kill(third);
  Wait(1);
  EXPECT_EQ(TextAt("Alive/Value"), "1");
  EXPECT_EQ(TextAt("Kills/Value"), "2");
}

TEST_F(Hud, PausingWaitsForTheLockHidesTheControlsAndKeepsTheChosenSpeed) {
  Press(Key::Escape);
  EXPECT_EQ(Clock::Scale(), 1) << "not in the first second";
  Wait(1);
  Click("FastPlay");
  // While a panel is current, Escape must not pause: the speed stays at 1.5. Clearing the panel
  // afterwards gives the key back to the pause menu.
  Ui().SetCurrentPanel("StoreMgr");
  Press(Key::Escape);
  EXPECT_EQ(Clock::Scale(), 1.5f);
  Ui().SetCurrentPanel({});

  Press(Key::Escape);
  // The second press comes while the menu is still opening and must not close it again. Changing
  // the speed during the pause must not set the clock going either.
  Press(Key::Escape);
  Wait(0.5f);
  Ui().ChangeTimeScale();
  EXPECT_EQ(Clock::Scale(), 0);
  Click("Bgm/Switch");
  EXPECT_FALSE(NodeAt("Bgm/Volume").Get<Slider>()->interactive);

  Click("Pause/Close");
  Wait(0.5f);
  EXPECT_EQ(Clock::Scale(), 1.5f);
  EXPECT_TRUE(Reachable("DashButton"));
  Relaunch();
  EXPECT_FALSE(SettingMgr::Instance().setting_openBgm());
}

TEST_F(Hud, InThePauseMenuEscapeOrAClickOutsideClosesAnOpenListBeforeTheMenu) {
  Wait(1);
  Press(Key::Escape);
  Wait(0.5f);
  Click("FrameRate/Choice");
  const Dropdown& list = *NodeAt("FrameRate/Choice").Get<Dropdown>();
  ASSERT_TRUE(list.IsOpen());
  Press(Key::Escape);
  Wait(0.5f);
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(Clock::Scale(), 0) << "still paused";
  Click("FrameRate/Choice");
  Input::Click({100, 100});
  Frames(2);
  EXPECT_FALSE(list.IsOpen()) << "a click outside closes it";
  EXPECT_EQ(Clock::Scale(), 0) << "and nothing else";
  Press(Key::Escape);
  Wait(0.5f);
  EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(Hud, AQuickUseButtonSpendsOnlyUsesThatTookPlaceAndLeavesWithTheLast) {
  struct Potion final : Consumable {
    bool CheckUseItem() override { return usable; }
    bool usable = false;
  } potion;
  Wait(1);
  Ui().AddQuickItem("Item_bomb", 1, &potion);
  Ui().AddQuickItem("Item_bomb", 1, &potion);
  Frames(1);
  // Both adds share one button with a count of 2. The potion refuses this use, so the count must
  // not drop.
  Click("QuickItem");
  EXPECT_EQ(TextAt("QuickItem"), "2");

  potion.usable = true;
  Click("QuickItem");
  Click("QuickItem");
  EXPECT_EQ(TextAt("QuickItem"), "1") << "the second click came too soon";
  Wait(0.15f);
  Click("QuickItem");
  EXPECT_EQ(NodeAt("QuickItems").ChildCount(), 0);
}

TEST_F(Hud, TheHealthBarGrowsWithTheMaximumAndEndsOnTheLatestValue) {
  const Bar& bar = *NodeAt("Health").Get<Bar>();
  // The bar grows more slowly as the maximum rises: the first 119 points add 357 to the width, 3
  // each; the next 181 add 363, about 2 each; the last 200 add 240, or 1.2 each. A maximum of 0
  // has no share to show and must read as empty.
  for (const auto& [max, width] : {std::pair{0, 240}, {119, 597}, {300, 960}, {500, 1200}}) {
    Raise(Events::PlayerMaxHpChanged, {max, max});
    EXPECT_EQ(bar.node->Get<Box>()->Size().x, width);
    EXPECT_EQ(bar.Value(), max > 0 ? 1 : 0);
  }
  Raise(Events::PlayerHpChanged, {100, 500});
  Raise(Events::PlayerHpChanged, {500, 500});
  Wait(1);
  EXPECT_EQ(bar.Value(), 1) << "the hit's slide must not outlast the heal";
}

TEST_F(Hud, AStatRowShowsTheTemporaryPart) {
  Player().AddArmor(12);
  EXPECT_EQ(TextAt("Stats/Armor/Value"), "12");
  Player().m_baseStat->ChangeTempStatValue(StatName::stat_armor, 5);
  // The first number is the total, 12 + 5, and the coloured one is the temporary part already
  // counted in it.
  EXPECT_EQ(TextAt("Stats/Armor/Value"), "17 (<color=#00FF00>5</color>)");
}

TEST_F(Hud, ALateNoticeSlidesInAtOnceAndTheStackLeavesTogether) {
  Wait(2);
  const auto shown = [] {
    std::vector<Vec2> places;
    for (const Node* notice : NodeAt("Notices").Children()) {
      // Hidden notices are left out, so an empty list means that nothing is on show, not that the
      // nodes are gone.
      if (notice->Active()) places.push_back(notice->LocalPosition());
    }
    return places;
  };
  FlowUpTextMgr::Instance()->AddText("first");
  FlowUpTextMgr::Instance()->AddText("queued");
  Wait(0.8f);
  FlowUpTextMgr::Instance()->AddText("late");
  Wait(0.4f);
  // Only 0.4 s after it was added, the late notice already stands in line with the others, 50
  // apart.
  EXPECT_EQ(shown(), (std::vector<Vec2>{{-300, 100}, {-300, 50}, {-300, 0}}));
  Wait(1);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
