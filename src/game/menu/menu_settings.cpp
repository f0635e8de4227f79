/*
 * Connects the controls of the settings panel to the settings themselves. Each control has one
 * Change method, which shows the value on the control and applies it; the user's input and the
 * stored settings both pass through these methods, so the two cannot drift apart. OnStart binds
 * the controls and then applies what is stored. Changes take effect at once, while CloseSetting is
 * what saves them. Opening and closing go through the main page, whose lock keeps other panels
 * out.
 */
#include "game/menu/menu_settings.h"

#include "core/audio/audio_manager.h"
#include "engine/assets/fields.h"
#include "engine/input/input.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/menu/main_page.h"
#include "game/records/settings.h"
#include "game/ui/volume.h"

namespace {

void Flip(Toggle* toggle, bool on) {
  toggle->Show(on);
  PlaySfx(on ? Sfx::ToggleOn : Sfx::ToggleOff);
}

/// Gives the index as the dropdown holds it to its options.
int Choose(Dropdown* dropdown, int index) {
  // Show may correct an index that lies outside the options, so the value is read back; callers
  // must apply this result and not the index they were given.
  dropdown->Show(index);
  return dropdown->Value();
}

}  // namespace

void GameSettings::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(Toggle_Bgm, Toggle_Sfx, Toggle_FullScreen, Slider_BgmVolume, Slider_SfxVolume);
  FIELDS(Dropdown_GameFrame, Dropdown_Language, Dropdown_EnemiesDifficult, Dropdown_Resolution);
  FIELDS(BgmText, SfxText, BgmVolumeText, SfxVolumeText, Text_Toggle_FullScreen, Text_Dropdown_GameFrame);
  FIELDS(Text_Dropdown_Language, Text_Dropdown_EnemiesDifficult, Text_Dropdown_Resolution);
  FIELDS(OpenSettingBtn, CloseSettingBtn);
}

void GameSettings::OnStart() {
  BindControls();
  ApplyStoredSettings();
}

// Escape closes an open list first, and the dialog the next time.
void GameSettings::OnFrame() {
  // Escape counts only while this panel holds the main page's lock.
  if (!Input::Pressed(Key::Escape) || !MainPageCtrl::Instance()->IsOpen(*this)) return;
  // A dropdown added to the panel belongs in this list too, or Escape would close the dialog while
  // its list is open.
  const Dropdown* lists[] = {Dropdown_GameFrame, Dropdown_Language, Dropdown_EnemiesDifficult, Dropdown_Resolution};
  if (std::ranges::none_of(lists, &Dropdown::IsOpen)) CloseSetting();
}

// Binds each control to the same method that ApplyStoredSettings calls for it, so a new setting
// needs a line in both.
void GameSettings::BindControls() {
  Dropdown_Language->changed.Add({this, &GameSettings::ChangeDropdown_Language});
  Slider_BgmVolume->changed.Add({this, &GameSettings::ChangeSlider_BgmVolume});
  Slider_SfxVolume->changed.Add({this, &GameSettings::ChangeSlider_SfxVolume});
  Toggle_Bgm->changed.Add({this, &GameSettings::ChangeToggle_Bgm});
  Toggle_Sfx->changed.Add({this, &GameSettings::ChangeToggle_Sfx});
  Toggle_FullScreen->changed.Add({this, &GameSettings::ChangeToggle_FullScreen});
  Dropdown_GameFrame->changed.Add({this, &GameSettings::ChangeDropDown_GameFrame});
  Dropdown_Resolution->changed.Add({this, &GameSettings::ChangeDropdown_Resolution});
  Dropdown_EnemiesDifficult->changed.Add({this, &GameSettings::ChangeDropDown_GameDiffyculty});
  OpenSettingBtn->clicked.Add({this, &GameSettings::OpenSetting});
  CloseSettingBtn->clicked.Add({this, &GameSettings::CloseSetting});
}

void GameSettings::ApplyStoredSettings() {
  // This is a copy, so whatever the methods below write to the settings cannot alter a value that
  // is still to be applied.
  const MyGameSettings stored = SettingManager::Instance().gameSettings;
  ChangeDropdown_Language(stored.Language);
  ChangeSlider_BgmVolume(stored.BgmVolume);
  // The sound effects are stored under other names: BgsVolume is their volume and OpenBgs their
  // switch.
  ChangeSlider_SfxVolume(stored.BgsVolume);
  ChangeToggle_Bgm(stored.OpenBgm);
  ChangeToggle_Sfx(stored.OpenBgs);
  ChangeToggle_FullScreen(stored.OpenFullScreen);
  ChangeDropDown_GameFrame(stored.GameFrameIndex);
  ChangeDropdown_Resolution(stored.resolutionIndex);
  ChangeDropDown_GameDiffyculty(stored.GameDifficulty);
}

void GameSettings::OpenSetting() {
  MainPageCtrl* page = MainPageCtrl::Instance();
  // The same button opens and closes. If another panel holds the lock, OpenPage returns false and
  // nothing happens.
  if (page->IsOpen(*this)) return CloseSetting();
  page->OpenPage(*this);
}

void GameSettings::CloseSetting() {
  // Saves before the panel starts to slide, so the save does not depend on the slide reaching its
  // end.
  SettingManager::Instance().SaveSettings();
  MainPageCtrl::Instance()->ClosePage(*this);
}

void GameSettings::ChangeDropdown_Language(int index) {
  // The language is set first, because the Localized calls below choose by it.
  SettingMgr::Instance().SetLanguage(static_cast<Language>(Choose(Dropdown_Language, index)));
  Text_Toggle_FullScreen->Set(Localized("全屏模式", "FullScreen"));
  Text_Dropdown_GameFrame->Set(Localized("帧率", "Frame"));
  Text_Dropdown_Language->Set(Localized("语言", "Language"));
  Text_Dropdown_EnemiesDifficult->Set(Localized("难度", "Difficulty"));
  Text_Dropdown_Resolution->Set(Localized("分辨率", "Resolution"));
  BgmText->Set(Localized("音乐：", "BGM："));
  SfxText->Set(Localized("音效：", "SFX："));
  // Raised last, so that the main page and the list pages rewrite their texts when the new
  // language is already in force.
  MainPageCtrl::Instance()->OnLanguageChange();
}

void GameSettings::ChangeSlider_BgmVolume(float volume) {
  ShowVolume(Slider_BgmVolume, BgmVolumeText, volume);
  SettingMgr::Instance().SetBgmVolume(volume);
}

void GameSettings::ChangeSlider_SfxVolume(float volume) {
  ShowVolume(Slider_SfxVolume, SfxVolumeText, volume);
  SettingMgr::Instance().SetSfxVolume(volume);
}

void GameSettings::ChangeToggle_Bgm(bool on) {
  Flip(Toggle_Bgm, on);
  // The slider is locked while the music is off; its volume is not touched and applies again when
  // the music returns.
  Slider_BgmVolume->interactive = on;
  SettingMgr::Instance().SetOpenBgm(on);
}

void GameSettings::ChangeToggle_Sfx(bool on) {
  Flip(Toggle_Sfx, on);
  // As with the music, switching off locks the slider and leaves the volume as it is.
  Slider_SfxVolume->interactive = on;
  SettingMgr::Instance().SetOpenSfx(on);
}

void GameSettings::ChangeToggle_FullScreen(bool on) {
  Flip(Toggle_FullScreen, on);
  SettingMgr::Instance().SetFullScreen(on);
}

void GameSettings::ChangeDropDown_GameFrame(int index) {
  SettingMgr::Instance().SetFrameIndex(Choose(Dropdown_GameFrame, index));
}

void GameSettings::ChangeDropdown_Resolution(int index) {
  SettingMgr::Instance().SetResolution(Choose(Dropdown_Resolution, index));
}

void GameSettings::ChangeDropDown_GameDiffyculty(int value) {
  // The game manager, not the settings manager, takes the difficulty, again as the dropdown
  // corrected it.
  GameMgr::Instance().ChangeDifficulty(Choose(Dropdown_EnemiesDifficult, value));
}

REGISTER_CLASS(GameSettings);
