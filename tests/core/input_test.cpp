/*
 * Sends keys, touches and stick tilts to the input manager and checks the actions and the walking
 * direction that come out. The fixture notes a word for the skill, store and settings events, and
 * Tap returns what one frame brought. The touch and cursor tests also build a canvas, since their
 * input has to land on something.
 */
#include "core/events/events.h"
#include "core/input/input_manager.h"
#include "core/input/virtual_joystick.h"
#include "core_test.h"
#include "engine/scene/clock.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "game/records/settings.h"

namespace {

class Controls : public CoreTest {
 protected:
  Controls() {
    input->Active = true;
    Listen(Events::SkillKeyPressed, Note("skill"));
    Listen(Events::OpenStore, Note("store"));
    Listen(Events::OpenSettings, Note("settings"));
  }

  // The keys arrive within one frame, which shows which action wins when several are pressed
  // together.
  std::string Tap(std::initializer_list<Key> keys) {
    for (const Key key : keys) Input::Tap(key);
    Frames(1);
    return Trace();
  }

  // Two frames, because a direction held for a single one is not remembered after the release.
  void Send(InputEvent event) {
    Input::Send(std::move(event));
    Frames(2);
  }

  InputMgr* input = NewNode("Input")->Add<InputMgr>();
};

TEST_F(Controls, OneActionAFrameAndNoSkillWhilePaused) {
  // The skill comes before the store, and the store before the settings; the loser is dropped and
  // not put off to the next frame.
  EXPECT_EQ(Tap({Key::Tab, Key::E}), "skill");
  EXPECT_EQ(Tap({Key::Escape, Key::PadStart}), "store");
  SettingMgr::Instance().SetTimeScale(0);
  EXPECT_EQ(Tap({Key::E}), "");
  EXPECT_EQ(Tap({Key::Escape}), "settings");
}

TEST_F(Controls, AKeyInUseCannotBeBoundAgain) {
  // Tab still belongs to the store here, so this is refused. The store then moves to Q, which
  // makes the third binding fail too and leaves Tab without an action.
  input->BingKey("skillKey", Key::Tab);
  input->BingKey("storeKey", Key::Q);
  input->BingKey("skillKey", Key::Q);
  EXPECT_EQ(Tap({Key::Tab}), "");
  EXPECT_EQ(Tap({Key::Q}), "store");
  input->ResetKey();
  EXPECT_EQ(Tap({Key::Tab}), "store");
}

TEST_F(Controls, TheDirectionStaysAfterLettingGoInASceneWithoutAStick) {
  EXPECT_TRUE(input->FlipX());
  Send(InputEvent::Press(Key::D));
  Send(InputEvent::Release(Key::D));
  EXPECT_FALSE(input->IsInputDir());
  EXPECT_EQ(input->MoveDir(), kRight);
}

TEST_F(Controls, OnlyThePreviousDirectionStartsToTheLeft) {
  // The last direction begins as left but the one before it as zero, which is what a first press
  // of one frame falls back to.
  EXPECT_EQ(input->MoveDir(), kLeft);
  Input::Send(InputEvent::Press(Key::D));
  Frames(1);
  Send(InputEvent::Release(Key::D));
  EXPECT_EQ(input->MoveDir(), kZero) << "a first press of one frame leaves the starting direction behind";
  Send(InputEvent::Press(Key::W));
  Send(InputEvent::Release(Key::W));
  EXPECT_EQ(input->MoveDir(), kUp);
}

TEST_F(Controls, TheTouchStickAppearsAndSteersUnlessAKeyIsHeld) {
  using enum InputEvent::Kind;
  Build("{Canvas: {}, children: {Joystick: {base: Core/Joystick}}}");
  for (const auto kind : {TouchDown, TouchUp, TouchDown}) Send(InputEvent::Touch(kind, 0, {280, 280}));
  Send(InputEvent::Touch(TouchMove, 0, {280, 900}));
  // The finger is 620 above where it went down, yet the direction has length 1.
  EXPECT_LT(Distance(input->UnNormalizedMoveDir(), kUp), 1e-4f);
  Send(InputEvent::Press(Key::A));
  EXPECT_EQ(input->MoveDir(), kLeft);
  Send(InputEvent::Release(Key::A));
  // The finger was still down while the key steered, so the input ends only with this.
  Send(InputEvent::Touch(TouchUp, 0, {280, 900}));
  EXPECT_FALSE(input->IsInputDir());
}

TEST_F(Controls, ATouchAreaBringsTheStickUnderTheFingerButKeepsItInTheLeftHalf) {
  using enum InputEvent::Kind;
  Build(R"({Canvas: {}, children: {Area: {Box: {stretch: Both}, Image: {}, ChangeVirtualPos: {}},
                                     Joystick: {base: Core/Joystick}}})");
  for (const auto kind : {TouchDown, TouchUp}) Send(InputEvent::Touch(kind, 0, {280, 280}));
  Box* stick = VirtualJoystick::Instance()->background;
  // The stick is placed 120 to the left of and below the touch, then kept between 130 and 710 on
  // both axes: 900 - 120 = 780 becomes 710, and 30 - 120 = -90 becomes 130. In slowed time it does
  // not move, so the last case expects the place of the one before and has to follow it.
  const struct {
    Vec2 touch;
    float timeScale;
    Vec2 placed;
  } cases[] = {
      {{500, 600}, 1, {380, 480}},
      {{900, 1000}, 1, {710, 710}},
      {{30, 40}, 1, {130, 130}},
      {{500, 600}, 0.2f, {130, 130}},
  };
  for (const auto& [touch, timeScale, placed] : cases) {
    Clock::SetScale(timeScale);
    for (const auto kind : {TouchDown, TouchUp}) Send(InputEvent::Touch(kind, 0, touch));
    EXPECT_EQ(stick->Offset(), placed) << touch.x << ", " << touch.y;
  }
}

TEST_F(Controls, TheRightStickShowsACursorThatClicks) {
  Node* menu = Build("{Canvas: {}, children: {Go: {Box: {size: 200, anchor: Right}, Image: {}, Button: {}}}}");
  menu->GetInChildren<Button>()->clicked.Add(Note("clicked"));
  const Node* cursor = Build("base: Core/VirtualMouse")->Find("Cursor");
  Frames(2);
  EXPECT_FALSE(cursor->Active());
  // The tilt holds until another event changes it, so the cursor keeps travelling right during the
  // wait and comes to rest over the button.
  Send(InputEvent::Tilt(Axis::RStickR, 1));
  Wait(0.85f);
  EXPECT_EQ(Tap({Key::PadY}), "clicked");
}

}  // namespace
