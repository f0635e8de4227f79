/*
 * Drives a run from start-up to the next scene and keeps its experience, coins and seed. A scene
 * change takes two steps: LoadSceneAsync raises the exit event and begins the load, then Active
 * seeds the generator, lets the scene in and raises the enter event. Restart and return both pass
 * through RestartGame, which does nothing once a load is under way, so a reset has to come before
 * the load. Changes of experience and coins are announced through events, which the HUD listens
 * to.
 */
#include "game/hub/game_manager.h"

#include "combat/feedback/particles.h"
#include "core/asset_tables.h"
#include "core/events/events.h"
#include "core/input/input_manager.h"
#include "core/loop/update_loop.h"
#include "core/pool/object_pool.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/login/consent.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "game/registry/stat_names.h"
#include "game/ui/wipes.h"
#include "player/character/player.h"

namespace {

constexpr int kSeedLimit = 999999999;
const PoolKey kLevelUpEffect("Partical/Special/LevelUp");
constexpr float kLevelUpEffectSeconds = 0.6f;
// Luck beyond 34 has no further effect, so at 0.005 a point the factor stays between 0.83 and
// 1.17.
constexpr int kMostLuck = 34;
constexpr float kChancePerLuck = 0.005f;
// One hundred percent, in hundredths of a percent.
constexpr float kCertain = 10000;

}  // namespace

GameMgr::GameMgr() {
  Listen(Events::PlayerLevelUp, {this, &GameMgr::OnLevelChanged});
  Listen(Events::RestartGame, {this, &GameMgr::RestartGame});
  Listen(Events::InitGame, {this, &GameMgr::RestartGame});
  Listen(Events::SwitchScene, {this, [this](int) { ClearAll(); }});
  Listen(Events::GameLost, {this, &GameMgr::ClearAll});
  Listen(Events::GameWon, {this, &GameMgr::ClearAll});
  LogInfo("GameMgr Is Init");
}

void GameMgr::StartUp() {
  // The flag is set before the work starts, so even a call made from within the loading below
  // returns at once.
  if (std::exchange(HasInit, true)) return;
  for (const char* bundle : {"scriptableobjects", "gameobject", "sprites"}) ABManager::LoadABAssets(bundle);
  SaveDataManager::Instance().Load();
  SettingManager::Instance().LoadSettings();
  // Only from here on: an earlier save would overwrite the player's records with empty ones. And only with the
  // player's consent: one who declines it leaves nothing behind.
  Engine::Current().quitRequested.Add({this, [] {
                                         if (HasConsent()) SaveDataManager::Instance().Save();
                                       }});

  statName = NeedConfig<StatNameDic>("StatNameDic");
  versionScobj = NeedConfig<VersionScobj>("version_sc");
  if (versionScobj) versionScobj->OnInit();
}

void GameMgr::ExitGame() { Engine::Current().Quit(); }

void GameMgr::LoadSceneAsync(int index) {
  // The event comes before the load, so whatever its handlers end is gone by the time the
  // transition begins, and what the transition starts afterwards is spared.
  ExitSceneEvent();
  Scene::Current().BeginLoad(index < 0 ? SceneIndex : index);
}

void GameMgr::LoadSceneAsync(const std::string& sceneName) {
  ExitSceneEvent();
  Scene::Current().BeginLoad(sceneName);
}

void GameMgr::Active() {
  // Seeding comes first, so handlers of EnterSceneEvent that draw from the game's generator
  // already get the new sequence.
  SetRandomSeed(RemainRandomSeed ? RandomSeed : -1);
  Scene::Current().AllowSwitch();
  EnterSceneEvent();
}

void GameMgr::SetRandomSeed(int value) {
  // The drawn seed is stored, so that a later Active with RemainRandomSeed set can repeat it. Zero
  // counts as a given seed.
  RandomSeed = value < 0 ? RandomInt(1, kSeedLimit) : value;
  GameRandom().Seed(RandomSeed);
}

void GameMgr::RequestRestart() {
  if (!Scene::Current().Loading()) Raise(Events::RestartGame);
}

void GameMgr::ReturnToMainPage() {
  if (Scene::Current().Loading()) return;
  if (InputMgr* input = InputMgr::Instance()) input->Active = false;
  Raise(Events::ReturnToMainPage);
  // The reset must come before either way of loading below, because RestartGame returns early
  // while a scene loads.
  RestartGame();
  // The wipe takes over the rest of the way. Without one, the scene is loaded and let in directly.
  if (FadeToMainPage* wipe = FadeToMainPage::Instance()) return wipe->ReturnMainPage();
  LoadSceneAsync(kMainPageScene);
  Active();
}

void GameMgr::RestartGame() {
  // A second reset would kill the tween of the wipe that is under way.
  if (Scene::Current().Loading()) return;
  IsInGame = false;
  m_MaxExp = VersionScobj::GetExp(Level);
  moveDistance = 0;
  _tmpCopper = DealDamageSummary = GetHurtSummary = GainCoinSummary = RecoverSummary = 0;
  SetExp(0);
  Level = 0;
  // Marked dead before the reference is dropped, so that others who still hold the player can see
  // that the run is over.
  if (player) player->die = true;
  player = nullptr;
  ClearAll();
  if (ObjectUpdateMgr* loop = ObjectUpdateMgr::Instance()) loop->OnExitScene();
}

void GameMgr::ClearAll() {
  if (ObjectUpdateMgr* loop = ObjectUpdateMgr::Instance()) loop->node->SetActive(false);
  ObjectPool::Instance().RemoveAll();
}

// With a limit of 100, a value of 250 gains one level and leaves 150. If the next limit is 120,
// the 150 stays above it until another change, so Exp can exceed m_MaxExp for a while.
void GameMgr::SetExp(int value) {
  exp_ = value;
  if (value >= m_MaxExp) {
    exp_ -= m_MaxExp;
    m_MaxExp = VersionScobj::GetExp(++Level);
    // Raised after the level, the rest and the new limit are set, so listeners read the new state.
    Raise(Events::PlayerLevelUp);
  }
  Raise(Events::ExpChanged, {exp_, m_MaxExp});
}

void GameMgr::OnLevelChanged() {
  CustomPartical* effect = ParticalCreater::CreatePartical(kLevelUpEffect);
  if (!effect) return;
  effect->node->SetPosition(PlayerPosition);
  effect->Init(kLevelUpEffectSeconds, true);
}

// Saturates, since a sum that wrapped around to a negative number would lose the player's
// progress.
void GameMgr::ChangeExp(int amount) { SetExp(SaturatingAdd(exp_, amount)); }

void GameMgr::ChangeTempCopper(int amount) {
  if (amount == 0) return;
  _tmpCopper = SaturatingAdd(_tmpCopper, amount);
  Raise(Events::CoinsChanged, _tmpCopper);
}

void GameMgr::ChangeDifficulty(int value) {
  SettingMgr::Instance().SetGameDifficulty(value);
  // Read back from the settings, which hold the value in range, instead of taking the raw
  // argument.
  GameDiffyculty = SettingMgr::Instance().setting_GameDifficulty();
}

void GameMgr::SetFightStype(int mainStyle, int subStyle) {
  LogInfo("{0} {1}", mainStyle, subStyle);
  fightStyle = mainStyle;
  subFightStyle = subStyle;
}

int GameMgr::TargetFrame() const { return SettingMgr::Instance().TargetFrame(); }

// A sprite from the update code wins over the built-in one of the same name.
const Sprite* GameMgr::GetItemIcon(const std::string& id) {
  if (id.empty() || id == " ") return nullptr;
  const Sprite* fromUpdate = HotABManager::GetNewSprites("Icon_" + id);
  return fromUpdate ? fromUpdate : NeedSprite("Icon_" + id);
}

// Relies on StartUp having found the version config, as does CreateHotItem.
Rouge_Item* GameMgr::CreateItem(Entity* user, Rouge_Item_Mgr* container, const std::string& id) const {
  return versionScobj->CreateItem(user, container, id);
}

std::shared_ptr<Hot_Consumable> GameMgr::CreateHotItem(const std::string& id) const {
  return versionScobj->CreateHotItem(id);
}

bool GameMgr::CheckBool2(float hundredths, int luck) {
  if (hundredths <= 0) return false;
  // A 20% chance is 2000 here. With 34 luck it becomes 1.17 x 2000 = 2340, or 23.4%, and with -34
  // it becomes 1660. Bad luck can therefore make even a 100% chance fail, as 8300 is below
  // kCertain.
  const float threshold = (1 + kChancePerLuck * std::clamp(luck, -kMostLuck, kMostLuck)) * hundredths;
  const float roll = RandomFloat(0, kCertain);
  // The roll can land on its upper bound, and a certainty must never fail.
  return roll < threshold || threshold >= kCertain;
}
