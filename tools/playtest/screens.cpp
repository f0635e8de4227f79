#include "playtest/screens.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60;
/// Long enough for a scene's opening wipe and slides.
constexpr int kSettlingFrames = 90;

}  // namespace

Report WriteScreens(const std::filesystem::path& folder) {
  Engine engine;
  Report files = Report::array();
  for (const std::string& name : AssetNames(Table::Scenes)) {
    Scene::Current().BeginLoad(name);
    Scene::Current().AllowSwitch();
    for (int frame = 0; frame < kSettlingFrames; ++frame) engine.Frame(kFrameSeconds);
    const std::filesystem::path file = folder / (name + ".png");
    if (SaveScreenshot(file)) files.push_back(file.string());
  }
  return {{"files", files}};
}
