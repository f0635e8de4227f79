#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/assets/library.h"
#include "engine/audio/speaker.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/platform/desktop.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "game/menu/content_errors.h"
#include "game/records/settings.h"

namespace {

constexpr char kProgram[] = "swarmhold";
constexpr int kFirstScene = 0;

void OpenPreferences() {
  if (const auto folder = Preferences::UserFolder(kProgram)) return Preferences::Current().Open(*folder);
  LogWarning("there is no home folder, so nothing will be saved");
  Preferences::Current().OpenNowhere();
}

void Play() {
  // While the window opens.
  const ContentReadAhead reading;
  Engine engine;
  OpenPreferences();
  ShapeWindowAsSaved();
  Display display("Swarmhold", {"title", "ui"});
  OpenSpeaker();
  AllowOpeningLinks();
  if (CheckContentBeforeStart() && !Scene::Current().BeginLoad(kFirstScene)) {
    throw std::runtime_error("the game's content is missing");
  }
  Scene::Current().AllowSwitch();
  display.Run(engine);
  // What a quit must keep was saved when it was asked for. Taking the scene, the atlas pages (some of them perhaps
  // still being decoded) and the window apart would only keep a player, or a system that is shutting down, waiting.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Swarmhold: hold out against the swarm. Settings and saves are kept in $XDG_DATA_HOME/swarmhold.",
               kProgram);
  app.set_version_flag("--version", "swarmhold " SWARMHOLD_VERSION);
  CLI11_PARSE(app, argc, argv);

  try {
    Play();
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
    return EXIT_FAILURE;
  }
}
