/*
 * Plays synthetic mouse, touch, wheel and keyboard input against small screens written in YAML and
 * checks which control reacts. Screen builds the canvas and makes its buttons append their node
 * names to one string, so the order of clicks can be read from it. Do, Drag and Click send events
 * and then run a frame, so the outcome is ready as soon as they return. The tests compare that
 * string, or the state of a control.
 */
#include "engine/input/input.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace {

// An exit is logged without a name, so the log shows how many times the panel was left and after
// which child.
struct HoverRecorder final : Component, PointerListener {
  void OnPointerEnter(const PointerEvent& event) override { log += event.target->name.Text() + " "; }
  void OnPointerExit(const PointerEvent&) override { log += "out "; }
  std::string log;
};

class UiPointer : public EngineTest {
 protected:
  // The children are pasted into a YAML mapping, so they are written as `Name: {...}` pairs. The
  // search for buttons covers the whole scene, so an older screen still standing would have its
  // buttons hooked twice and their names logged twice.
  void Screen(const std::string& children) {
    screen = Build("{Canvas: {}, children: {" + children + "}}");
    for (Button* button : Scene::Current().FindAll<Button>()) {
      button->clicked.Add({button, [=, this] { clicks += button->node->name.Text(); }});
    }
    Frames(1);
  }

  Vec2 At(std::string_view name) const { return CanvasPointOf(screen->Find(name)); }

  // The events of one call all arrive before the same frame; input that must be seen in separate
  // frames needs separate calls.
  void Do(std::initializer_list<InputEvent> events) {
    for (const InputEvent& event : events) Input::Send(event);
    Frames(1);
  }
  // A frame passes with the button held. The move to `to` goes out before the release, so the
  // release lands there.
  void Drag(Vec2 from, Vec2 to) {
    Do({InputEvent::PointAt(from), InputEvent::Press(Key::MouseLeft)});
    Do({InputEvent::PointAt(to), InputEvent::Release(Key::MouseLeft)});
  }
  void Click(Vec2 point) { Drag(point, point); }

  Node* screen = nullptr;
  std::string clicks;
};

TEST_F(UiPointer, AClickReachesOnlyTheFrontmostThingThatBlocks) {
  // The second value is what a click at A's centre logs: nothing if the cover swallows it, "A" if
  // it passes through, "B" if the cover is itself a button. A button that is not interactive still
  // blocks.
  const std::pair<const char*, const char*> covers[] = {
      {"{Image: {}}", ""},
      {"{Image: {blocks: false}}", "A"},
      {"{Text: {text: words}}", "A"},
      {"{Image: {}, active: false}", "A"},
      {"{Image: {}, scale: [0, 1]}", "A"},
      {"{Image: {}, FadeGroup: {blocks: false}}", "A"},
      {"{Image: {}, Canvas: {order: -1}}", "A"},
      {"{position: [300, 0], Box: {}, Clipper: {}, children: {Wide: {Box: {size: 900}, Image: {}}}}", "A"},
      {"{base: UI/Widgets/IconButton}", "B"},
      {"{base: UI/Widgets/Button, Button: {interactive: false}}", ""},
  };
  for (const auto& [cover, expected] : covers) {
    clicks.clear();
    // B comes after A, so it lies in front.
    Screen(std::string("A: {base: UI/Widgets/Button}, B: ") + cover);
    Click(At("A"));
    EXPECT_EQ(clicks, expected) << cover;
    Destroy(screen);
  }
}

TEST_F(UiPointer, APressThatEndsElsewhereIsNoClickAndTwoFingersDoNotMix) {
  Screen("A: {base: UI/Widgets/Button}, B: {base: UI/Widgets/Button, position: [400, 0]}");
  Drag(At("A"), At("B"));
  EXPECT_EQ(clicks, "");

  using enum InputEvent::Kind;
  Do({InputEvent::Touch(TouchDown, 0, At("A")), InputEvent::Touch(TouchDown, 1, At("B"))});
  // Finger 1 lifts first, so the log reads "BA"; the direct click below adds the last "B".
  Do({InputEvent::Touch(TouchUp, 1, At("B")), InputEvent::Touch(TouchUp, 0, At("A"))});
  EXPECT_TRUE(ClickUiAt(At("B")));
  EXPECT_EQ(clicks, "BAB");
}

TEST_F(UiPointer, AClickThatHidesItsButtonDoesNotFallThroughToTheWorld) {
  Screen("A: {base: UI/Widgets/Button}");
  screen->Find("A")->Get<Button>()->clicked.Add({screen, [this] { screen->SetActive(false); }});
  Input::Click(At("A"));
  Frames(1);
  // The button is already hidden, but the pointer still counts as over the interface in the
  // click's frame, so world code cannot take the same click. One frame later it no longer does.
  EXPECT_TRUE(PointerOverUi());
  Frames(1);
  EXPECT_FALSE(PointerOverUi());
}

TEST_F(UiPointer, APanelHearsEachChildEnteredAndIsLeftEvenWhenThatChildIsDestroyed) {
  Screen("Panel: {children: {A: {Box: {}, Image: {}}, B: {position: [200, 0], Box: {}, Image: {}}}}");
  const HoverRecorder* recorder = screen->Find("Panel")->Add<HoverRecorder>();
  Do({InputEvent::PointAt(At("A"))});
  Do({InputEvent::PointAt(At("B"))});
  Destroy(screen->Find("B"));
  Wait(0.2f);
  // Passing from A to B is no exit of the panel; the only "out" comes from B's destruction.
  EXPECT_EQ(recorder->log, "A B out ");
}

TEST_F(UiPointer, AScrollViewStopsAtItsEndsAndADragInItIsNoClick) {
  Screen(
      R"(View: {base: UI/Widgets/ScrollView, children: {Window: {children: {Content: {ColumnLayout: {fit: Y}, children: {
              A: {base: UI/Widgets/Button, Box: {size: 500}}, B: {base: UI/Widgets/Button}}}}}}})");
  const Box* content = screen->Find("Content")->Get<Box>();
  EXPECT_FALSE(ReachablePointOf(screen->Find("B")));
  Drag(At("View"), At("View") + Vec2(0, 50));
  // The content follows the drag one to one, and the press began on the view's content without
  // ending as a click.
  EXPECT_EQ(content->Offset().y, 50);
  EXPECT_EQ(clicks, "");

  Do({InputEvent::Scroll(-100)});
  // The wheel overshoots and is held at the end: buttons 500 and 76 high less a view of 380 gives
  // 196.
  EXPECT_EQ(content->Offset().y, 500 + 76 - 380);
  EXPECT_TRUE(ReachablePointOf(screen->Find("B")));

  // What remains is shorter than the view, so the offset must fall back to 0.
  screen->Find("A")->SetActive(false);
  Frames(2);
  EXPECT_EQ(content->Offset().y, 0);
}

TEST_F(UiPointer, TogglesAndSlidersReportWhatThePlayerSets) {
  Screen(
      "T: {base: UI/Widgets/Toggle}, S: {base: UI/Widgets/Slider, position: [0, 200], Slider: {max: 10, whole: true}}");
  std::vector<float> heard;
  screen->Find("T")->Get<Toggle>()->changed.Add({screen, [&](bool on) { heard.push_back(on); }});
  screen->Find("S")->Get<Slider>()->changed.Add({screen, [&](float value) { heard.push_back(value); }});
  Click(At("T"));
  Drag(At("S") + Vec2(3, 0), {1900, 0});
  // The toggle's true is stored as 1. Three units off the middle of 0 to 10 still rounds to 5, and
  // the drag far to the right is held at 10.
  EXPECT_EQ(heard, (std::vector<float>{1, 5, 10}));
  EXPECT_TRUE(screen->Find("Mark")->Active());
}

TEST_F(UiPointer, ADropdownOpensOnTheScreenOverEverythingAndClosesOnAnyClick) {
  Screen(R"(D: {base: UI/Widgets/Dropdown, position: [0, -500], Dropdown: {options: [a, b, c]}},
            A: {base: UI/Widgets/Button, position: [0, -200], Box: {size: 500}})");
  const Dropdown* dropdown = screen->Find("D")->Get<Dropdown>();
  // Choosing 0 twice shows that picking the current option closes the list too.
  for (int choice : {2, 0, 0}) {
    Click(At("D"));
    Click(ReachablePointOf(dropdown->OptionNode(choice)).value());
    EXPECT_EQ(screen->Find("Chosen")->Get<Text>()->Value(), dropdown->Options()[choice]);
    EXPECT_EQ(dropdown->OptionNode(0), nullptr);
  }
  Click(At("D"));
  Click(At("A"));
  EXPECT_EQ(dropdown->OptionNode(0), nullptr);
  // The click that closes the list is used up by it and does not press A.
  EXPECT_EQ(clicks, "");

  Click(At("D"));
  Do({InputEvent::Press(Key::Escape), InputEvent::Release(Key::Escape)});
  EXPECT_EQ(dropdown->OptionNode(0), nullptr) << "Escape closes the list";
  EXPECT_EQ(screen->Find("Chosen")->Get<Text>()->Value(), "a");
}

TEST_F(UiPointer, ATextFieldTakesTypingOnlyWhileItIsEdited) {
  Screen("F: {base: UI/Widgets/TextField}");
  std::string submitted;
  screen->Find("F")->Get<TextField>()->submitted.Add({screen, [&](const std::string& text) { submitted += text; }});
  Do({InputEvent::Type("no")});
  Click(At("F"));
  // Backspace removes the whole of 火, though it is three bytes in UTF-8. Enter submits, so neither
  // the later "x" nor the click elsewhere adds anything.
  Do({InputEvent::Type("/go火"), InputEvent::Press(Key::Backspace), InputEvent::Press(Key::Enter),
      InputEvent::Type("x")});
  Click({5, 5});
  EXPECT_EQ(submitted, "/go");
}

}  // namespace
