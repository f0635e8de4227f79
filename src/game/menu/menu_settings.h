#pragma once

#include "core/singletons.h"

class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;

/// The main page's settings panel. At every visit it puts the stored settings into force.
class GameSettings final : public SingletonMonoDes<GameSettings> {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnFrame() override;

  /// Closes it if it is open.
  void OpenSetting();
  void CloseSetting();

  // Each shows the value on its control and applies it.
  void ChangeDropdown_Language(int index);
  void ChangeSlider_BgmVolume(float volume);
  void ChangeSlider_SfxVolume(float volume);
  void ChangeToggle_Bgm(bool on);
  void ChangeToggle_Sfx(bool on);
  void ChangeToggle_FullScreen(bool on);
  void ChangeDropDown_GameFrame(int index);
  void ChangeDropdown_Resolution(int index);
  void ChangeDropDown_GameDiffyculty(int value);

 private:
  void BindControls();
  void ApplyStoredSettings();

  Toggle *Toggle_Bgm = nullptr, *Toggle_Sfx = nullptr, *Toggle_FullScreen = nullptr;
  Slider *Slider_BgmVolume = nullptr, *Slider_SfxVolume = nullptr;
  Dropdown *Dropdown_GameFrame = nullptr, *Dropdown_Language = nullptr;
  Dropdown *Dropdown_EnemiesDifficult = nullptr, *Dropdown_Resolution = nullptr;
  Text *BgmText = nullptr, *SfxText = nullptr, *BgmVolumeText = nullptr, *SfxVolumeText = nullptr;
  Text *Text_Toggle_FullScreen = nullptr, *Text_Dropdown_GameFrame = nullptr, *Text_Dropdown_Language = nullptr;
  Text *Text_Dropdown_EnemiesDifficult = nullptr, *Text_Dropdown_Resolution = nullptr;
  Button *OpenSettingBtn = nullptr, *CloseSettingBtn = nullptr;
};
