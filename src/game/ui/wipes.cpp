/*
 * Covers or uncovers the screen by tweening the fill of an image, 1 being covered and 0 clear.
 * Both ways out start the load first and then call `Cover`, which lets the new scene in once the
 * screen is full.
 */
#include "game/ui/wipes.h"

#include "core/audio/audio_manager.h"
#include "core/events/events.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"

namespace {

constexpr float kWipeSeconds = 0.5f;

void LetNextSceneIn() {
  SettingMgr::Instance().SetTimeScale(1);
  SettingMgr::Instance().SetFrozen(false);
  GameMgr::Instance().Active();
}

/// The run has been reset by now, so the map must not play on underneath.
void Cover(Node* wipe) {
  SettingMgr::Instance().SetFrozen(true);
  wipe->SetActive(true);
  // The fill runs in real time because the game has just been frozen; `LetNextSceneIn` ends that
  // freeze.
  TweenFill(wipe->Get<Image>(), 1, kWipeSeconds).RealTime().Then({wipe, LetNextSceneIn});
}

}  // namespace

void FadeOut::OnCreate() {
  Listen(Events::RestartGame, {this, &FadeOut::FadeIn});
  TweenFill(node->Get<Image>(), 0, kWipeSeconds).Then({this, [this] { node->SetActive(false); }});
}

void FadeOut::FadeIn() {
  // A restart asked for during a load is dropped, so that no second load begins.
  if (Scene::Current().Loading()) return;
  GameMgr::Instance().LoadSceneAsync(GameMgr::Instance().SceneName);
  Cover(node);
}

void FadeToMainPage::Init() {
  SingletonMonoDes::Init();
  // Stays hidden until `Cover` activates it.
  node->SetActive(false);
}

void FadeToMainPage::ReturnMainPage() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopBgm();
  GameMgr::Instance().LoadSceneAsync(GameMgr::kMainPageScene);
  Cover(node);
}

REGISTER_CLASS(FadeOut);
REGISTER_CLASS(FadeToMainPage);
