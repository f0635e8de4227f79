/*
 * Plays through the game by simulated clicks, once for each language, and saves a picture at each
 * stop. A Tour owns the engine and offers the steps: Click and Settle advance the game, Shoot
 * records it. Every top-level visit expects the main page and returns to it, apart from the first,
 * which must begin at the consent dialog. State carries over between visits within a tour, so
 * their order matters. Both tours append to one list of files.
 */
#include "playtest/screens.h"

#include <nlohmann/json.hpp>

#include "core/events/events.h"
#include "enemies/manager/enemy_manager.h"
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
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "items/item/item.h"
#include "items/shop/store.h"
#include "player/character/player.h"
#include "playtest/bot/builder.h"
#include "tower/mode/tower_panel.h"

namespace {

// The 120 settling frames at this length make two seconds of game time, which every successful
// click costs.
constexpr float kFrameSeconds = 1.f / 60;
/// Long enough for any wipe or slide, and for the opening of the scene that follows.
constexpr int kSettlingFrames = 120;

/// Clicks through the game from its first start, taking pictures on the way.
class Tour {
 public:
  Tour(const std::filesystem::path& folder, Language language, Report& files)
      : folder_(folder), suffix_(Format("_{0}.png", EnumName(language))), files_(files) {
    // The language is stored before the main page starts to load, so that the first screen can
    // already appear in it.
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
    // A failed click is logged and the tour carries on, so one missing button does not cost the
    // remaining pictures, though those may show the wrong screen.
    if (!point) return LogError("{0} cannot be clicked in {1}", path, Scene::Current().SceneName());
    Input::Click(*point);
    Settle();
  }

  void Shoot(const std::string& name) {
    const std::filesystem::path file = folder_ / (name + suffix_);
    // Only pictures that were really written are reported. The language in the suffix keeps the
    // second tour from overwriting the first one's files.
    if (SaveScreenshot(file)) files_.push_back(file.string());
  }

 private:
  Engine engine_;
  std::filesystem::path folder_;
  std::string suffix_;
  // Belongs to WriteScreens and has to outlive the tour.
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
  // The page's name yields both paths: "Codex" is opened by "OpenCodex" and closed by
  // "Codex/Close".
  for (const auto& [page, picture] :
       {std::pair{"Upgrades", "upgrades"}, {"Achievements", "achievements"}, {"Codex", "codex"}}) {
    tour.Click(Format("Open{0}", page));
    tour.Shoot(picture);
    tour.Click(Format("{0}/Close", page));
  }
}

void VisitCharacterSelect(Tour& tour) {
  tour.Click("Menu/Play");
  tour.Shoot("character_select");
  tour.Click("Characters/" + GameMgr::Instance().versionScobj->AddPlayers.back());
  tour.Click("Classes/Magician");
  tour.Shoot("character_select_last");
  tour.Click("Back");
}

/// Gives up to `count` items and as many consumables from the top of the shop's pool.
void Equip(int count) {
  StoreMgr& store = *StoreMgr::Instance();
  int items = 0, consumables = 0;
  for (const auto& [id, item] : OrderedMap(store.rougeItems)) {
    // Picks the counter for the item's kind and raises it even when the item is skipped. With a
    // count of 5, the first five of a kind see 0 to 4 and pass; the sixth sees 5 and is skipped.
    if ((item->IsConsumable() ? consumables : items)++ >= count) continue;
    // The room is made before the item is added, by as many slots as this item needs.
    store.SetCurrentItemSlot(store.CurrentItemSlot() + StoreMgr::SlotsNeededBy(*item));
    store.AddItem(id);
  }
}

void VisitShop(Tour& tour) {
  GameMgr::Instance().ChangeTempCopper(75);
  StoreMgr::Instance()->OpenStore();
  // OpenStore is called directly, without a click, so the frames for the shop to appear have to be
  // run here.
  tour.Settle();
  tour.Click("Cards/1");
  tour.Shoot("shop");
  tour.Click("Attributes/Arrow");
  // back() needs at least one owned entry; VisitRun has called Equip by then.
  tour.Click("Owned/" + Scene::Current().Find("Owned")->Children().back()->name.Text());
  tour.Shoot("shop_details");
  tour.Click("Attributes/Arrow");
  tour.Click("Shop/Continue");
}

void VisitRun(Tour& tour) {
  const auto playAWhile = [&tour] {
    GameMgr::Instance().player->MakeInvulnerable(60'000);
    Equip(5);
    // Six times two seconds: twelve seconds of play before the picture.
    for (int i = 0; i < 6; ++i) tour.Settle();
  };
  tour.Click("Menu/Play");
  tour.Click("MapPanel/Play");
  playAWhile();
  tour.Shoot("hud");
  tour.Click("PauseButton");
  tour.Shoot("pause");
  tour.Click("Pause/Close");
  VisitShop(tour);
  // Raises the event itself instead of waiting for a defeat, which the invulnerable player would
  // hardly meet.
  Raise(Events::GameLost);
  tour.Settle();
  tour.Shoot("defeat");
  tour.Click("Result/Restart");
  // The restart begins a new run, so protection and items are given again before the victory.
  playAWhile();
  Raise(Events::GameWon);
  tour.Settle();
  tour.Shoot("victory");
  tour.Click("Result/MainPage");
}

void VisitConsole(Tour& tour) {
  SettingMgr::Instance().DebugMod = true;
  tour.Click("Menu/Play");
  tour.Click("MapPanel/Play");
  tour.Click("Console/Command");
  // No Enter follows, so the picture shows a command that is still being typed.
  Input::Send(InputEvent::Type("/item "));
  tour.Settle();
  tour.Shoot("console");
  // Debug mode is a global setting and is switched off again once the picture is taken.
  SettingMgr::Instance().DebugMod = false;
  GameMgr::Instance().ReturnToMainPage();
  tour.Settle();
}

/// Builds a tower on each base in sight, through the panel, and sends a crowd down the lanes.
void VisitTowers(Tour& tour) {
  constexpr int kPoints = 200, kCrowd = 60, kCrowdLevel = 150;
  const TowerModPanelCtrl& panel = *TowerModPanelCtrl::Instance();
  GameMgr::Instance().player->MakeInvulnerable(600'000);
  StoreMgr::Instance()->opensEachMinute = false;
  StoreMgr::Instance()->ChangePt(kPoints);

  for (const Node* base : Scene::Current().Find("Bases")->Children()) {
    // A base that cannot be clicked is skipped, and the towers are counted by the panel, not by
    // this loop.
    if (!ClickInWorld(base->Position())) continue;
    const int built = Count(panel.TowerDics);
    tour.Settle();
    // Steps through the kinds five at a time: with 7 kinds the indices run 0, 5, 3, 1, 6, 4, 2. A
    // number of kinds divisible by 5 would repeat sooner.
    tour.Click("Catalogue/" + panel.towerScobjs[built * 5 % Count(panel.towerScobjs)]->TowerID);
    if (built == 2) tour.Shoot("tower_catalogue");
    tour.Click("Catalogue/Build");
    // The base now carries a tower, so the second click opens the "Built" panel in place of the
    // catalogue.
    ClickInWorld(base->Position());
    tour.Settle();
    // Successive towers get 0, 1, 2, 0, 1, 2 upgrades, so the battle shows several levels. The
    // tower in the details picture has one.
    for (int level = 0; level < built % 3; ++level) tour.Click("Built/Upgrade");
    if (built == 1) tour.Shoot("tower_details");
    tour.Click("Built/Close");
  }

  EnemyCtrl& horde = *EnemyCtrl::Instance();
  const Name kinds[] = {"Enemy_zombie", "Enemy_zombie_ice", "Enemy_zombie_mummy"};
  for (int i = 0; i < kCrowd; ++i) {
    // Even numbers go left and odd ones right, each 0.2 lower than the last: number 0 is at (-8.5,
    // 5) and number 59 at (8.5, -6.8), before the offset in a turning direction.
    const Vec2 lane{i % 2 ? 8.5f : -8.5f, 5 - 12.f * i / kCrowd};
    horde.SpawnEnemy(kinds[i % 3], lane + DirectionOf(77.f * i), kCrowdLevel);
  }
  tour.Settle();
  tour.Shoot("tower_battle");
}

void VisitMaps(Tour& tour) {
  const std::vector<std::string>& maps = GameMgr::Instance().versionScobj->AddMaps;
  // Sets the wins to the number of maps before the first map is clicked.
  SaveDataManager::Instance().WinSummary = Count(maps);
  for (const std::string& map : maps) {
    tour.Click("Menu/Play");
    tour.Click("Maps/" + map);
    tour.Click("MapPanel/Play");
    tour.Shoot("map_" + map);
    // The panel exists only on a tower map, so its absence marks the other maps.
    if (TowerModPanelCtrl::Instance()) VisitTowers(tour);
    GameMgr::Instance().ReturnToMainPage();
    tour.Settle();
  }
}

}  // namespace

Report WriteScreens(const std::filesystem::path& folder) {
  Report files = Report::array();
  for (const Language language : {Language::zh, Language::en}) {
    // Declared inside the loop, so the first tour's engine is destroyed before the second one's is
    // created.
    Tour tour(folder, language, files);
    VisitMainPage(tour);
    VisitCharacterSelect(tour);
    VisitRun(tour);
    VisitMaps(tour);
    VisitConsole(tour);
  }
  return {{"files", files}};
}
