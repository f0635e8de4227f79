/*
 * Shows the settings in widgets, applies each change at once and freezes the game while the panel
 * is open. Both panel buttons and the OpenSettings event lead to OpenSetting, which opens or
 * closes depending on isOpen. The flag isAnim turns requests away during a slide. Settings reach
 * the disk when the panel has closed or when one of the two exits is pressed, not on every change.
 */
#include "core/events/events.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "game/ui/slide.h"
#include "game/ui/volume.h"

namespace {

/// A map's pause panel: the settings that matter during a run, and the two ways out of it.
class SettingPanelCtrl final : public Component {
 public:
  // The handlers below use these widgets without a null test, so the panel's asset has to supply
  // them.
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(BgmToggle, BgmSlider, BgmText, BgsToggle, BgsSlider, SfxText, FrameSelect, ResolutionSelect);
    FIELDS(FullScreenToggle, AutoSkillToggle, DamgeTextToggle, RemainRandomSeedToggle);
    FIELDS(RestartGameButton, ReturnMainMenuButton, HideSettingBtn, SettinBtn);
  }

  void OnCreate() override {
    // isAnim starts out true and is cleared here, which makes the start-up guard the same lock as
    // the one for slides.
    After(kStartUpGuardMs, {this, [this] { isAnim = false; }});
    Listen(Events::OpenSettings, {this, &SettingPanelCtrl::OpenSetting});
    HideSettingBtn->clicked.Add({this, &SettingPanelCtrl::OpenSetting});
    SettinBtn->clicked.Add({this, &SettingPanelCtrl::OpenSetting});
    RestartGameButton->clicked.Add({this, &SettingPanelCtrl::RestartGame});
    ReturnMainMenuButton->clicked.Add({this, &SettingPanelCtrl::ReturnMainPage});
  }

  void OnStart() override {
    SettingMgr* settings = &SettingMgr::Instance();
    Bind(BgmToggle, settings->setting_openBgm(), {this, &SettingPanelCtrl::OpenBgm});
    Bind(BgsToggle, settings->setting_openSfx(), {this, &SettingPanelCtrl::OpenBgs});
    Bind(BgmSlider, settings->setting_bgmVolume(), {this, &SettingPanelCtrl::BgmChanged});
    Bind(BgsSlider, settings->setting_sfxVolume(), {this, &SettingPanelCtrl::BgsChanged});
    Bind(FrameSelect, settings->frameIndex(), {this, &SettingPanelCtrl::SetGameFrame});
    Bind(ResolutionSelect, settings->setting_resolution(), {this, &SettingPanelCtrl::ChangeResolution});
    Bind(FullScreenToggle, settings->FullScreen(), {settings, &SettingMgr::SetFullScreen});
    Bind(AutoSkillToggle, settings->setting_auto_use_skill(), {this, &SettingPanelCtrl::AutoSkill});
    Bind(DamgeTextToggle, settings->setting_ShowDmgText(), {this, &SettingPanelCtrl::ShowDmgText});
    // This choice lives in GameMgr, not in the settings. Active reads it to decide whether the
    // next scene repeats the seed.
    Bind(RemainRandomSeedToggle, GameMgr::Instance().RemainRandomSeed,
         {this, [](bool on) { GameMgr::Instance().RemainRandomSeed = on; }});
    // Binding shows the bare values. The volume texts and the locked state of the sliders come
    // from here.
    ShowSound();
  }

 private:
  /// It cannot open this early in the run.
  static constexpr int kStartUpGuardMs = 1000;

  // The type_identity_t keeps the handler out of template deduction, so Value comes from the
  // current setting alone and the callers can pass the handler as a braced list.
  template <class Widget, class Value>
  static void Bind(Widget* widget, Value current, std::type_identity_t<Handler<Value>> apply) {
    // Shown before the handler is attached, so that filling in the current value cannot be taken
    // for a change by the player.
    widget->Show(current);
    widget->changed.Add(std::move(apply));
  }

  // The one frame index sets both the rate and the choice.
  void SetGameFrame(int index) { SettingMgr::Instance().SetFrameIndex(index); }
  void ChangeFrame(int index) { SetGameFrame(index); }
  void ChangeResolution(int index) { SettingMgr::Instance().SetResolution(index); }
  void AutoSkill(bool on) { SettingMgr::Instance().SetAutoUseSkill(on); }
  void ShowDmgText(bool on) { SettingMgr::Instance().SetShowDmgText(on); }

  void OpenBgm(bool on) {
    SettingMgr::Instance().SetOpenBgm(on);
    ShowSound();
  }

  void OpenBgs(bool on) {
    SettingMgr::Instance().SetOpenSfx(on);
    ShowSound();
  }

  void BgmChanged(float volume) {
    SettingMgr::Instance().SetBgmVolume(volume);
    ShowSound();
  }

  void BgsChanged(float volume) {
    SettingMgr::Instance().SetSfxVolume(volume);
    ShowSound();
  }

  // Called after every sound change, because a toggle also decides whether its slider can be
  // moved. The volume itself is a separate setting and is not touched by the toggle.
  void ShowSound() const {
    const SettingMgr& settings = SettingMgr::Instance();
    BgmSlider->interactive = settings.setting_openBgm();
    BgsSlider->interactive = settings.setting_openSfx();
    ShowVolume(BgmSlider, BgmText, settings.setting_bgmVolume());
    ShowVolume(BgsSlider, SfxText, settings.setting_sfxVolume());
  }

  void OpenSetting() {
    UIManager* hud = UIManager::Instance();
    // Ignored, not queued: a press during a slide or a scene load has no later effect.
    if (isAnim || !hud->MayOpen(*this) || Scene::Current().Loading()) return;
    // The key that closes the panel closes an open list first.
    if (isOpen && (FrameSelect->IsOpen() || ResolutionSelect->IsOpen())) return;
    // Locks the panel until the slide's end. Resume clears the flag after closing, the lambda
    // below after opening.
    isAnim = true;
    if (isOpen) {
      // The time scale is still 0 here, so the slide has to run in real time or it would not
      // finish. The game goes on only once the panel is out of the way.
      SlideToY(node, kPanelClosedY).RealTime().Then({this, &SettingPanelCtrl::Resume});
      return;
    }
    isOpen = true;
    hud->SetCurrentPanel(ClassName());
    // Stops the game before the panel slides in, so nothing happens behind a half-open panel.
    SettingMgr::Instance().SetTimeScale(0);
    // Full screen may have been switched by other means since OnStart, so the toggle is brought up
    // to date on every opening.
    FullScreenToggle->Show(SettingMgr::Instance().FullScreen());
    SlideToY(node, 0).RealTime().Then({this, [this] { isAnim = false; }});
  }

  void Resume() {
    SettingManager::Instance().SaveSettings();
    isOpen = isAnim = false;
    UIManager::Instance()->SetCurrentPanel({});
    SettingMgr::Instance().ResumeTimeScale();
  }

  void RestartGame() {
    // Leaving this way skips Resume, which would otherwise have saved the changes.
    SettingManager::Instance().SaveSettings();
    GameMgr::Instance().RequestRestart();
  }

  void ReturnMainPage() {
    // Saved before leaving, for the same reason as in RestartGame.
    SettingManager::Instance().SaveSettings();
    GameMgr::Instance().ReturnToMainPage();
  }

  Toggle* BgmToggle = nullptr;
  Slider* BgmSlider = nullptr;
  Text* BgmText = nullptr;
  Toggle* BgsToggle = nullptr;
  Slider* BgsSlider = nullptr;
  Text* SfxText = nullptr;
  Dropdown* FrameSelect = nullptr;
  Dropdown* ResolutionSelect = nullptr;
  Toggle* FullScreenToggle = nullptr;
  Toggle* AutoSkillToggle = nullptr;
  Toggle* DamgeTextToggle = nullptr;
  Toggle* RemainRandomSeedToggle = nullptr;
  Button* RestartGameButton = nullptr;
  Button* ReturnMainMenuButton = nullptr;
  Button* HideSettingBtn = nullptr;
  Button* SettinBtn = nullptr;

  // Becomes true as the opening slide starts and false when the closing slide has ended.
  bool isOpen = false;
  bool isAnim = true;
};
REGISTER_CLASS(SettingPanelCtrl);

}  // namespace
