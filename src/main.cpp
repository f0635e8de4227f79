#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

#include "engine/audio/speaker.h"
#include "engine/engine.h"
#include "engine/platform/desktop.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"

namespace {

constexpr char kProgram[] = "swarmhold";
constexpr int kFirstScene = 0;

void Play() {
  Engine engine;
  Display display("Swarmhold", {"title", "ui"});
  Preferences::Current().Open(Preferences::UserFolder(kProgram));
  OpenSpeaker();
  AllowOpeningLinks();
  if (!Scene::Current().BeginLoad(kFirstScene)) throw std::runtime_error("the game's content is missing");
  Scene::Current().AllowSwitch();
  display.Run(engine);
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
