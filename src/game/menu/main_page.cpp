/*
 * Runs the main menu: it starts the game up, wires the buttons, lets one panel open at a time and
 * leads to character select. The panels share a lock, currentPageID, which OpenPage takes and the
 * end of ClosePage's slide frees. Pressing Play starts loading the next scene while the menu
 * slides away, and the scene is entered when the slide ends or, failing that, when a timer runs
 * out.
 */
#include "game/menu/main_page.h"

#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/records/language.h"
#include "game/registry/registry.h"
#include "game/select/run_choice.h"

namespace {

constexpr float kMenuGoneY = 2400;
constexpr float kMenuLeaveSeconds = 1;
/// In case something kills the menu's slide.
constexpr float kLongestWaitSeconds = 1.5f;

// Both lists follow the order of BtnTexts, since ChangeBtnText pairs them by index.
constexpr std::array kChineseLabels{"开始", "设置", "成就", "图鉴", "升级", "退出"};
constexpr std::array kEnglishLabels{"Play", "Setting", "Achievement", "Library", "LevelUp", "Quit"};

}  // namespace

void MainPageCtrl::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(PlayButtons, ExitButtons, Version, BtnTexts);
}

void MainPageCtrl::OnCreate() {
  SingletonMonoDes::OnCreate();
  GameMgr& game = GameMgr::Instance();
  // StartUp comes first, as the lines below read the version and the achievements from the game
  // manager.
  game.StartUp();
  Version->Set(game.versionScobj->version);
  for (Achievement& achievement : game.achievements) achievement.CheckHasCompelete();
  InstantiateResource("Prefabs/Instance/AudioMgr");

  ExitButtons->clicked.Add({&game, &GameMgr::ExitGame});
  PlayButtons->clicked.Add({this, &MainPageCtrl::StartGame});
  OnLanguageChange.Add({this, &MainPageCtrl::ChangeBtnText});
  ChangeBtnText();
  game.SetRandomSeed(-1);
}

void MainPageCtrl::OnFrame() {
  if (!isStart) return;
  timer += Clock::Delta();
  // The slide takes 1 second and normally gets there first; this enters at 1.5 seconds if its
  // callback never came.
  if (timer >= kLongestWaitSeconds) EnterCharacterSelect();
}

void MainPageCtrl::OnDisable() {
  KillAllTweens();
  TimerManager::Instance().clearAllTimer();
}

void MainPageCtrl::StartGame() {
  // Sets the flag and tests its old value in one step, so a second press during the slide starts
  // no second load.
  if (std::exchange(isStart, true)) return;
  // The select shows its first hero at once: its frames are decoded while the menu slides away.
  NameOpeningHero();
  GameMgr::Instance().LoadSceneAsync(GameMgr::kCharacterSelectScene);
  SlideToY(node->Child(0), kMenuGoneY, kMenuLeaveSeconds)
      .Ease(Ease::InOutCirc)
      .Then({this, &MainPageCtrl::EnterCharacterSelect});
}

void MainPageCtrl::EnterCharacterSelect() {
  // Both the slide's end and the timer lead here. The first to arrive clears the flag, so the
  // other does nothing.
  if (std::exchange(isStart, false)) GameMgr::Instance().Active();
}

bool MainPageCtrl::OpenPage(const Component& panel) {
  if (!CanOpenNewPage()) return false;
  // The lock is taken before the slide begins, so no second panel can open while this one is on
  // its way in.
  currentPageID = panel.ClassName();
  SlideToY(panel.node, 0);
  return true;
}

void MainPageCtrl::ClosePage(const Component& panel, float closedY) {
  // The lock is freed only in the callback, once the panel is out. A panel that does not hold it
  // is left alone.
  if (IsOpen(panel)) SlideToY(panel.node, closedY).RealTime().Then({this, [this] { currentPageID = {}; }});
}

void MainPageCtrl::ChangeBtnText() {
  for (int i = 0; i < Count(BtnTexts); ++i) BtnTexts[i]->Set(Localized(kChineseLabels[i], kEnglishLabels[i]));
}

REGISTER_CLASS(MainPageCtrl);
