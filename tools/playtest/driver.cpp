/*
 * Drives the real game through its own menus by clicking nodes and stepping frames. The
 * constructor prepares a temporary save and opens the main page; EnterRun then goes from there, or
 * from a map or the selection page, through ChooseRun into JoinRun, which waits for the map and
 * hands out items. Waiting goes through StepUntil, which counts frames, so a stuck menu ends in an
 * error and not in a hang.
 */
#include "playtest/driver.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "combat/grid/grid_manager.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "game/registry/registry.h"
#include "game/select/character_select.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "items/shop/store.h"
#include "player/character/player.h"

namespace {

// Measured in game time: at 60 frames per second it comes to 1200 frames, however long they take
// to run.
constexpr int kPatienceSeconds = 20;
constexpr const char* kClassButtons[] = {"Archer", "Warrior", "Magician", "Assassin", "Summoner"};

GameMgr& Game() { return GameMgr::Instance(); }

}  // namespace

Driver::TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the name it has chosen over the X's in this string, so the string becomes the
  // path only if the call succeeds.
  std::string pattern = std::filesystem::temp_directory_path() / "swarmhold-XXXXXX";
  if (mkdtemp(pattern.data())) path = pattern;
}

Driver::TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

Driver::Driver(RunSetup runSetup) : setup(std::move(runSetup)) {
  if (setup.paint) easel_.emplace(*setup.paint);
  Preferences& preferences = Preferences::Current();
  if (!folder_.path.empty()) preferences.Open(folder_.path);
  preferences.SetInt("AggrePrivacy", 1);
  // Doubled braces stand for single ones, so language 0 and difficulty 2 give {"Language": 0,
  // "GameDifficulty": 2}.
  preferences.SetText("Settings",
                      Format(R"({{"Language": {0}, "GameDifficulty": {1}}})", setup.language, setup.difficulty));
  Scene::Current().BeginLoad(GameMgr::kMainPageScene);
  Scene::Current().AllowSwitch();
  Step();
  UnlockEverything();
}

void Driver::UnlockEverything() const {
  SaveDataManager& save = SaveDataManager::Instance();
  const VersionScobj& registry = *Game().versionScobj;
  save.WinSummary = Count(registry.AddMaps);
  save.UnLockCharacter.insert(registry.AddPlayers.begin(), registry.AddPlayers.end());
  for (const PowerUps& upgrade : Game().powerUps) {
    if (setup.upgrades) save.SetPowerUpLevels(upgrade.sc->poweredID, upgrade.maxLevel());
  }
}

void Driver::Step() {
  if (!easel_) return engine_.Frame(1.f / setup.fps);
  engine_.Frame(1.f / setup.fps, [this] { easel_->PaintStage(list_); });
}

Report Driver::PaintSummary() const {
  if (!easel_) return Report::object();
  Report summary = easel_->Summary();
  summary["peak_rss_mb"] = PeakResidentMb();
  return summary;
}

// False, with nothing sent, if the node is null or has no reachable point. Callers rely on that to
// try again on a later frame.
bool Driver::Click(const Node* node) {
  const std::optional<Vec2> point = node ? ReachablePointOf(node) : std::nullopt;
  if (point) Input::Click(*point);
  return point.has_value();
}

bool Driver::Click(std::string_view path) { return Click(Scene::Current().Find(path)); }

bool Driver::OnMap() { return Scene::Current().SceneIndex() < 0 && !Scene::Current().Loading(); }

bool Driver::StepUntil(const std::function<bool()>& done, std::string_view what) {
  // The condition is tested before each step, so one that already holds costs no frame. It may
  // also act, as ClickThrough's does by clicking.
  for (int frame = 0; frame < kPatienceSeconds * setup.fps; ++frame) {
    if (done()) return true;
    Step();
  }
  LogError("gave up waiting for {0} in {1}", what, Scene::Current().SceneName());
  return false;
}

bool Driver::ClickThrough(const std::string& path) {
  if (!StepUntil([&] { return Click(path); }, path)) return false;
  // Gives the game a frame to respond to the click before the caller looks at the result.
  Step();
  return true;
}

bool Driver::ClickToLeave(const std::string& path) {
  const Scene& scene = Scene::Current();
  const auto leaving = [&] {
    // Clicks again on each frame until loading starts, since a single click may come before the
    // button responds. Once the scene is loading, it must not click any more.
    if (!scene.Loading()) Click(path);
    return scene.Loading();
  };
  return StepUntil(leaving, path) && StepUntil([&] { return !scene.Loading(); }, "the next scene");
}

bool Driver::ChooseRun() {
  const auto settled = [] { return !Scene::Current().FindFirst<CharacterSelectCtrl>()->IsInAnimation; };
  const std::string character = setup.character.empty() ? Game().versionScobj->AddPlayers.front() : setup.character;
  Step();
  for (const std::string& button :
       {"Characters/" + character, Format("Classes/{0}", kClassButtons[setup.classIndex]), "Maps/" + setup.map}) {
    // Each panel has to come to rest before the next button is pressed.
    if (!StepUntil(settled, "the panels") || !ClickThrough(button)) return false;
  }
  // The next scene's seed is drawn from this one, unless the monkey has asked in the pause menu to keep it.
  Game().RemainRandomSeed = false;
  // Set after the other choices, so that random draws made along the way do not shift the run's
  // seed.
  Game().SetRandomSeed(setup.seed);
  return ClickToLeave("MapPanel/Play");
}

bool Driver::EnterRun() {
  const Scene& scene = Scene::Current();
  if (!StepUntil([&] { return !scene.Loading(); }, "the next scene")) return false;
  // A run in progress is left by way of the main page. From the selection page neither this nor
  // the Play step below applies, and it goes straight on to ChooseRun.
  if (OnMap()) Game().ReturnToMainPage();
  if (!StepUntil([&] { return !scene.Loading(); }, "the main page")) return false;
  if (scene.SceneIndex() == GameMgr::kMainPageScene) {
    for (int frame = 0; frame < Round(setup.menuSeconds * setup.fps); ++frame) Step();
    if (!ClickToLeave("Menu/Play")) return false;
  }
  return ChooseRun() && JoinRun();
}

bool Driver::JoinRun() {
  // The order matters: the grid is asked for only once the scene is a map and has a player.
  if (!StepUntil([] { return OnMap() && Game().player && GridCtrl::Instance()->IsInit; }, "the run")) return false;
  for (const std::string& wish : setup.give) {
    const std::size_t colon = wish.find(':');
    // "Item_mushroom:3" asks for level 3 and "Item_mushroom" for level 1. Text that is no number
    // reads as 0, which Give raises to 1.
    Give(wish.substr(0, colon), colon == std::string::npos ? 1 : std::atoi(wish.c_str() + colon + 1));
  }
  if (setup.immortal) {
    // Hits still land, so that whatever answers them is exercised too.
    Rouge_Player* player = Game().player;
    // The handler belongs to this run's player, so each new run has to pass through JoinRun to get
    // it. At least 1 health is given back, even if the maximum has sunk to zero.
    player->eventManager.AddEvent(EntityEvents::AboutToDie,
                                  {this, [player](const DmgInfoPtr&) { player->SetHp(std::max(1, player->MaxHp())); }});
  }
  return true;
}

void Driver::Give(const std::string& id, int level) {
  const std::shared_ptr<Rouge_Item> prototype = Game().itemDics.Get(id);
  if (!prototype) return LogError("there is no item \"{0}\"", id);
  StoreMgr& store = *StoreMgr::Instance();
  // The slots are counted once for the item, not once for each level.
  store.SetCurrentItemSlot(store.CurrentItemSlot() + StoreMgr::SlotsNeededBy(*prototype));
  // With a top level of 5, a wish for 9 becomes 5. An item already at level 2 then gets three
  // more.
  const int wanted = std::clamp(level, 1, prototype->item_max_level());
  for (int has = Game().GetItemLevel(id); has < wanted; ++has) store.AddItem(id);
}
