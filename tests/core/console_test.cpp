/*
 * Types commands into the debug console during a run and checks what they do, which hints they
 * show and what stays in the field. Type puts text in the field, and Enter also submits it and
 * returns the rest: nothing if the command was carried out or the text was no command, the full
 * text if it was refused.
 */
#include <gmock/gmock.h>

#include "core/events/events.h"
#include "engine/input/input.h"
#include "engine/ui/controls/text_field.h"
#include "game/records/settings.h"
#include "items/item/item_container.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

class Console : public Run {
 protected:
  void SetUp() override {
    Boot();
    // Has to come before Start, as a run started without debug mode has no console within reach.
    SettingMgr::Instance().DebugMod = true;
    Start({});
    WaitUntil([] { return Reachable("Console/Command"); });  // the wipe is over
    Listen(Events::PlayerLevelUp, {&Player(), [this] { ++levelUps; }});
  }

  static TextField& Field() { return *NodeAt("Console/Command").Get<TextField>(); }

  void Type(const std::string& text) {
    // A refused command is still in the field, so it is emptied before the click that starts the
    // editing.
    Field().Set("");
    Click("Console/Command");
    Input::Send(InputEvent::Type(text));
    Frames(1);
  }

  /// Gives what is left in the field.
  std::string Enter(const std::string& text) {
    Type(text);
    Input::Tap(Key::Enter);
    Frames(2);
    return Field().Value();
  }

  int levelUps = 0;
};

TEST_F(Console, OnlyDebugModeShowsItAndOnlyUntilTheRunEnds) {
  EXPECT_TRUE(Reachable("Console/Command"));
  Raise(Events::GameWon);
  EXPECT_FALSE(Reachable("Console/Command"));

  SettingMgr::Instance().DebugMod = false;
  Start({});
  EXPECT_FALSE(Reachable("Console/Command"));
}

TEST_F(Console, ItGivesItemsAndLevelsAndTeleports) {
  // Capitals make no difference to the command name.
  EXPECT_EQ(Enter("/ITEM knife 3"), "");
  EXPECT_EQ(Game().GetItemLevel("Item_knife"), 3);

  Enter("/tp (4,-2.5,0)");
  Wait(0.1f);
  EXPECT_EQ(Player().Position(), Vec2(4, -2.5f));
  Enter("/tp random 5");
  EXPECT_THAT(Distance(Player().Position(), {4, -2.5f}), testing::AllOf(testing::Gt(0), testing::Le(5)));

  Type("/levelUp 1");
  Click("Console/Submit");
  EXPECT_EQ(levelUps, 1) << "the click also ends the editing, which must not run it again";
  Enter("/repeat 2");
  Enter("/repeat 2");
  // The click gave one level and the two repeats together two more.
  EXPECT_EQ(levelUps, 3);
}

TEST_F(Console, ARefusedCommandStaysInTheFieldAndOtherTextIsDropped) {
  const std::size_t owned = Player().m_item_mgr->ItemDics.size();
  // Values just outside the limits, a number too large for 32 bits, a place off the map and a
  // repeat while no command has been carried out yet.
  for (const char* text : {"/item nothing 1", "/item knife 1001", "/item knife 99999999999", "/levelUp 0",
                           "/levelUp 1001", "/tp (500,0,0)", "/tp random 0.3", "/repeat 2", "/getCoin 0 5"}) {
    EXPECT_EQ(Enter(text), text);
  }
  EXPECT_EQ(Enter("/hello"), "");
  EXPECT_EQ(Player().m_item_mgr->ItemDics.size(), owned);
  EXPECT_EQ(levelUps, 0);
  EXPECT_EQ(Player().Position(), kZero);
}

TEST_F(Console, GivingEveryItemSkipsNoneThoughThePoolShrinks) {
  // A copy, because the command takes items out of the shop's pool while it hands them out.
  const auto pool = StoreMgr::Instance()->rougeItems;
  Enter("/Item All");
  for (const auto& [id, item] : pool) {
    if (Game().consunables.contains(id)) continue;
    // Items go up to level 5 or to their own maximum if that is lower: 3 for a maximum of 3, 5 for
    // one of 8.
    EXPECT_EQ(Game().GetItemLevel(id), std::min(5, item->item_max_level())) << id;
  }
}

TEST_F(Console, TypingShowsHintsAndDoesNotSteerThePlayer) {
  // The order matters: an unknown command leaves the last hint standing, here the one for the
  // knife.
  const std::pair<const char*, const char*> hints[] = {
      {"/ ", "1:Item    2:Stat    3:levelUp    4:getCoin    5:sceneEvent    6:tp    7:debug    8:repeat    "},
      {"/item knif", "1:knife     "},
      {"/unknown", "1:knife     "},
      {"/getcoin 1", "getCoin @d(0-2) @d(1-1000)"},
      {"/tp", ""}};
  for (const auto& [text, hint] : hints) {
    Type(text);
    EXPECT_EQ(TextAt("Console/Hint"), hint) << text;
  }

  Input::Send(InputEvent::Press(Key::D));
  Input::Tap(Key::Space);
  Wait(0.2f);
  EXPECT_EQ(Player().Position(), kZero);
  // D is still held down when Enter ends the editing, so the player starts walking right without a
  // new press.
  Input::Tap(Key::Enter);
  Wait(0.2f);
  EXPECT_GT(Player().Position().x, 0);
}

}  // namespace
