/*
 * Audits the game's content before the start and, if it finds errors, loads a scene that lists
 * them. CheckContentBeforeStart leaves the count and the first lines in the shared Findings, and
 * ContentErrorScreen reads them when its scene creates it. The scene is written out here as text
 * and registered only when it is needed.
 */
#include "game/menu/content_errors.h"

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/registry/content_audit.h"

namespace {

constexpr std::size_t kErrorsShown = 16;
// Must match the top key of the scene text below, since the scene is loaded by this name.
constexpr char kSceneName[] = "ContentErrors";
constexpr char kScene[] = R"(
ContentErrors:
  children:
    Camera: {Camera: {background: "#1b1530"}}
    Screen:
      Canvas: {}
      ContentErrorScreen: {}
      children:
        Heading:
          position: [0, -50]
          Box: {size: [1760, 150], anchor: Top}
          Text: {size: 40, color: "#ffd24a", tags: false}
        Errors:
          position: [0, -220]
          Box: {size: [1760, 800], anchor: Top}
          Text: {size: 26, minSize: 12, align: TopLeft, color: "#e8e4f4", tags: false}
)";

struct Findings {
  int count = 0;
  std::vector<std::string> first;
};

Findings& Found() { return Service<Findings>(); }

}  // namespace

bool CheckContentBeforeStart() {
  Findings& found = Found();
  {
    ErrorRecorder recorder(kErrorsShown);
    found.count = AuditContent();
    found.first = recorder.Lines();
  }
  if (found.count == 0) return true;
  // The scene must be registered before it can be loaded by name.
  AddContent(Table::Scenes, kScene, "content errors");
  Scene::Current().BeginLoad(kSceneName);
  return false;
}

void ContentErrorScreen::OnCreate() {
  const Findings& found = Found();
  node->Find("Heading")->Get<Text>()->Set(
      Format("游戏内容有 {0} 处错误，无法开始。请改正以下错误后重新启动游戏。\n"
             "The game's content has {0} errors, and the game cannot start. Mend these and start it again.",
             found.count));
  std::string list;
  for (const std::string& line : found.first) list += line + "\n";
  // The count may exceed the lines kept: 20 errors with 16 lines end in "… (+4)".
  if (found.count > Count(found.first)) list += Format("… (+{0})\n", found.count - Count(found.first));
  list += "\nEsc: 退出 · Quit";
  node->Find("Errors")->Get<Text>()->Set(list);
}

void ContentErrorScreen::OnFrame() {
  if (Input::Pressed(Key::Escape)) Engine::Current().Quit();
}

REGISTER_CLASS(ContentErrorScreen);
