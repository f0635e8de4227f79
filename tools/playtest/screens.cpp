#include "playtest/screens.h"

#include <nlohmann/json.hpp>

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "game/hub/game_manager.h"
#include "game/records/language.h"
#include "game/records/save_data.h"
#include "game/registry/registry.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60;
/// Long enough for any wipe or slide, and for the opening of the scene that follows.
constexpr int kSettlingFrames = 120;

/// Clicks through the game from its first start, taking pictures on the way.
class Tour {
 public:
  Tour(const std::filesystem::path& folder, Language language, Report& files)
      : folder_(folder), suffix_(Format("_{0}.png", EnumName(language))), files_(files) {
    Preferences::Current().SetText("Settings", Report{{"Language", language}}.dump());
    Scene::Current().BeginLoad(GameMgr::kMainPageScene);
    Scene::Current().AllowSwitch();
    Settle();
  }

  void Settle() {
    for (int frame = 0; frame < kSettlingFrames; ++frame) engine_.Frame(kFrameSeconds);
  }

  void Click(const std::string& path) {
    const Node* node = Scene::Current().Find(path);
    const std::optional<Vec2> point = node ? ReachablePointOf(node) : std::nullopt;
    if (!point) return LogError("{0} cannot be clicked in {1}", path, Scene::Current().SceneName());
    Input::Click(*point);
    Settle();
  }

  void Shoot(const std::string& name) {
    const std::filesystem::path file = folder_ / (name + suffix_);
    if (SaveScreenshot(file)) files_.push_back(file.string());
  }

 private:
  Engine engine_;
  std::filesystem::path folder_;
  std::string suffix_;
  Report& files_;
};

void VisitMainPage(Tour& tour) {
  tour.Shoot("consent");
  tour.Click("Consent/Agree");
  tour.Click("LogOut");
  tour.Shoot("login");
  tour.Click("LogIn");
  tour.Shoot("main_page");
  tour.Click("OpenSettings");
  tour.Shoot("settings");
  tour.Click("Settings/Close");
}

void VisitCharacterSelect(Tour& tour) {
  tour.Click("Menu/Play");
  tour.Shoot("character_select");
  tour.Click("Characters/" + GameMgr::Instance().versionScobj->AddPlayers.back());
  tour.Click("Classes/Magician");
  tour.Shoot("character_select_last");
  tour.Click("Back");
}

void VisitMaps(Tour& tour) {
  const std::vector<std::string>& maps = GameMgr::Instance().versionScobj->AddMaps;
  SaveDataManager::Instance().WinSummary = Count(maps);
  for (const std::string& map : maps) {
    tour.Click("Menu/Play");
    tour.Click("Maps/" + map);
    tour.Click("MapPanel/Play");
    tour.Shoot("map_" + map);
    GameMgr::Instance().ReturnToMainPage();
    tour.Settle();
  }
}

}  // namespace

Report WriteScreens(const std::filesystem::path& folder) {
  Report files = Report::array();
  for (const Language language : {Language::zh, Language::en}) {
    Tour tour(folder, language, files);
    VisitMainPage(tour);
    VisitCharacterSelect(tour);
    VisitMaps(tour);
  }
  return {{"files", files}};
}
