/*
 * Plays the game through its scenes and its mouse input. Paths are resolved by `NodeAt`, and a
 * click lands on a point where the node can be reached, then runs two frames before the caller
 * looks at the result.
 */
#include "support/game_test.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/text.h"
#include "game/select/character_select.h"

void GameTest::Boot() {
  Preferences::Current().SetInt("AggrePrivacy", 1);
  Launch();
}

void GameTest::Launch() {
  LoadScene("MainPage");
  Frames(1);
}

void GameTest::Relaunch() {
  // A copy, not a reference, because `Restart` replaces the engine; it is put back before the
  // first scene loads.
  const Preferences kept = Preferences::Current();
  Restart();
  Preferences::Current() = kept;
  Launch();
}

void GameTest::OpenCharacterSelect() {
  Click("Menu/Play");
  ASSERT_TRUE(WaitForNextScene());
  const CharacterSelectCtrl* page = Scene::Current().FindFirst<CharacterSelectCtrl>();
  ASSERT_TRUE(WaitUntil([&] { return !page->IsInAnimation; }));
}

bool GameTest::WaitForNextScene() {
  const Scene& scene = Scene::Current();
  // Fails at once when no load is under way, so the click that should start one must come first.
  if (!scene.Loading() || !WaitUntil([&] { return !scene.Loading(); }, 3)) return false;
  Frames(1);
  return true;
}

Node& GameTest::NodeAt(std::string_view path) {
  Node* node = Scene::Current().Find(path);
  // A reference cannot report absence, and a gtest assertion cannot return from a function with a
  // result.
  if (!node) throw std::runtime_error("the scene has no " + std::string(path));
  return *node;
}

const std::string& GameTest::TextAt(std::string_view path) { return NodeAt(path).GetInChildren<Text>()->Value(); }

bool GameTest::Reachable(std::string_view path) { return ReachablePointOf(&NodeAt(path)).has_value(); }

void GameTest::Click(std::string_view path) { Click(NodeAt(path)); }

void GameTest::Click(const Node& node) {
  const std::optional<Vec2> point = ReachablePointOf(&node);
  ASSERT_TRUE(point) << node.name.Text() << " is out of reach";
  Input::Click(*point);
  Frames(2);
}

void GameTest::Choose(std::string_view dropdown, int option) {
  Click(dropdown);
  // Looked up after the first click, which opens the list.
  const Node* item = NodeAt(dropdown).Get<Dropdown>()->OptionNode(option);
  ASSERT_TRUE(item);
  Click(*item);
}
