#pragma once

#include "core/singletons.h"
#include "game/records/language.h"

/// The stored settings, one key for each field.
struct MyGameSettings {
  int resolutionIndex = 3;
  float BgmVolume = 0.5f;
  float BgsVolume = 0.5f;
  bool OpenBgm = true;
  bool OpenBgs = true;
  bool OpenAutoMove = true;
  bool OpenFullScreen = true;
  bool OpenAutoSkill = true;
  bool OpenDmgText = true;
  int GameFrameIndex = 0;
  int Language = 0;
  int GameDifficulty = 2;

  bool operator==(const MyGameSettings&) const = default;
};

/// Keeps the settings record in the preferences.
class SettingManager final : public Singleton<SettingManager> {
 public:
  /// A key that is missing or of the wrong type takes its default.
  void LoadSettings();
  /// False when the record could not be written.
  bool SaveSettings();

  MyGameSettings gameSettings;
};

/// The settings as the running game sees them. A setter takes effect at once and changes the record, but does not save.
class SettingMgr final : public Singleton<SettingMgr> {
 public:
  using Language = ::Language;

  static constexpr int kBaselineDifficulty = 2;
  static constexpr int kHardestDifficulty = 6;
  static constexpr int kLargestResolution = 5;

  SettingMgr();

  Language language() const { return language_; }
  /// Announces a change on the global bus.
  void SetLanguage(Language value);
  bool IsChinese() const { return language_ == Language::zh; }
  bool IsEnglish() const { return language_ == Language::en; }

  /// The enemies' side of the difficulty; `GameMgr::ChangeDifficulty` sets both sides.
  int setting_GameDifficulty() const { return difficulty_; }
  void SetGameDifficulty(int value);
  /// Scales the enemies: 0.5 at the easiest, 1 at the baseline, 2 at the hardest.
  float DiffycultBouns() const { return difficultyBonus_; }

  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);
  int setting_resolution() const { return resolution_; }
  /// Resizes the window; an index outside the table gives the smallest size.
  void SetResolution(int index);

  int frameIndex() const { return Record().GameFrameIndex; }
  /// Chooses among 60, 90, 120 and 144 frames a second and the display's own pace, and applies the choice.
  void SetFrameIndex(int index);
  int TargetFrame() const { return targetFrame_; }
  void SetTargetFrame(int framesPerSecond);

  bool setting_ShowDmgText() const { return Record().OpenDmgText; }
  void SetShowDmgText(bool on) { Record().OpenDmgText = on; }
  bool setting_auto_use_skill() const { return Record().OpenAutoSkill; }
  void SetAutoUseSkill(bool on) { Record().OpenAutoSkill = on; }

  float setting_bgmVolume() const { return Record().BgmVolume; }
  void SetBgmVolume(float volume);
  float setting_sfxVolume() const { return Record().BgsVolume; }
  void SetSfxVolume(float volume);
  bool setting_openBgm() const { return Record().OpenBgm; }
  void SetOpenBgm(bool on);
  bool setting_openSfx() const { return Record().OpenBgs; }
  void SetOpenSfx(bool on);

  float TimeScale() const { return timeScale_; }
  float PreTimeScale() const { return preTimeScale_; }
  /// Remembers the scale that it replaces.
  void SetTimeScale(float scale);
  /// Back to the remembered scale, or to 1 if that was a pause.
  void ResumeTimeScale();
  /// While frozen, game time stands still whatever the time scale.
  void SetFrozen(bool frozen);

  /// Enables the console and keeps runs out of the save.
  bool DebugMod = false;

 private:
  static MyGameSettings& Record() { return SettingManager::Instance().gameSettings; }
  void ApplyTimeScale() const;

  Language language_ = Language::zh;
  bool fullScreen_ = false;
  int difficulty_ = 0;
  float difficultyBonus_ = 1;
  int resolution_ = 0;
  int targetFrame_ = 60;
  float timeScale_ = 1;
  float preTimeScale_ = 1;
  bool frozen_ = false;
};

/// Before the window opens: gives `Window` the full screen that the saved settings ask for, so that it opens as it will
/// be shown instead of opening and then changing.
void ShapeWindowAsSaved();
