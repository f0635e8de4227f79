/*
 * Holds the settings in two layers. `SettingManager` moves the record between memory and the
 * preferences, and the setters of `SettingMgr` write to that record and pass the value on to the
 * window, the audio manager or the clock. Loading applies nothing by itself: the copies that
 * `SettingMgr` keeps, such as the language and the difficulty, change through its setters.
 */
#include "game/records/settings.h"

#include <array>

#include "core/audio/audio_manager.h"
#include "core/events/events.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/scene/clock.h"
#include "game/records/record_json.h"

namespace {

constexpr char kSettingsKey[] = "Settings";
constexpr float kEnemyBonusPerDifficulty = 0.25f;
// The 0 stands for the display's own pace. The record stores the index and not the rate, so
// reordering the list changes what old settings mean.
constexpr std::array kFrameRates{60, 90, 120, 144, 0};
constexpr std::array<Vec2i, SettingMgr::kLargestResolution + 1> kResolutions{
    {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};

}  // namespace

void SettingManager::LoadSettings() {
  gameSettings = FromJson<MyGameSettings>(Preferences::Current().Text(kSettingsKey)).value_or(MyGameSettings());
  // The text can hold any number, so the volumes are brought into range here as their setters
  // would do.
  gameSettings.BgmVolume = Clamp01(gameSettings.BgmVolume);
  gameSettings.BgsVolume = Clamp01(gameSettings.BgsVolume);
}

// Reads the preferences directly, so it does not depend on `LoadSettings` having run.
void ShapeWindowAsSaved() {
  const auto saved = FromJson<MyGameSettings>(Preferences::Current().Text(kSettingsKey)).value_or(MyGameSettings());
  Window::Current().fullScreen = saved.OpenFullScreen;
}

bool SettingManager::SaveSettings() {
  Preferences::Current().SetText(kSettingsKey, ToJson(gameSettings));
  return Preferences::Current().Save();
}

SettingMgr::SettingMgr() {
  LogInfo("SettingMgr is Init");
  // A won or lost run stops game time; a restart or the return to the main page sets it going
  // again at normal speed.
  const Handler<> pause{this, [this] { SetTimeScale(0); }};
  const Handler<> normalSpeed{this, [this] { SetTimeScale(1); }};
  Listen(Events::GameLost, pause);
  Listen(Events::GameWon, pause);
  Listen(Events::RestartGame, normalSpeed);
  Listen(Events::ReturnToMainPage, normalSpeed);
}

void SettingMgr::SetLanguage(Language value) {
  if (value == language_) return;
  language_ = value;
  // The record is changed before the announcement, so a listener that saves writes the new
  // language.
  Record().Language = static_cast<int>(value);
  Raise(Events::LanguageChanged, value);
}

void SettingMgr::SetGameDifficulty(int value) {
  Record().GameDifficulty = difficulty_ = std::clamp(value, 0, kHardestDifficulty);
  // Each step away from the baseline is worth a quarter: difficulty 0 gives 1 + 0.25 * (0 - 2) =
  // 0.5, and 6 gives 2.
  difficultyBonus_ = 1 + kEnemyBonusPerDifficulty * (difficulty_ - kBaselineDifficulty);
}

void SettingMgr::SetFullScreen(bool on) { Window::Current().fullScreen = Record().OpenFullScreen = fullScreen_ = on; }

void SettingMgr::SetResolution(int index) {
  // The record keeps the index as it was given; the fallback to the first size concerns the window
  // alone.
  Record().resolutionIndex = resolution_ = index;
  const bool listed = index >= 0 && index <= kLargestResolution;
  Window::Current().SetSize(kResolutions[listed ? index : 0]);
  // Sets the flag again after the resize, so that the window ends with the chosen mode.
  Window::Current().fullScreen = fullScreen_;
}

void SettingMgr::SetFrameIndex(int index) {
  Record().GameFrameIndex = std::clamp(index, 0, Count(kFrameRates) - 1);
  // Reads the index back from the record, where it has been clamped to the table.
  SetTargetFrame(kFrameRates[frameIndex()]);
}

void SettingMgr::SetTargetFrame(int framesPerSecond) { Window::Current().frameCap = targetFrame_ = framesPerSecond; }

void SettingMgr::SetBgmVolume(float volume) {
  Record().BgmVolume = Clamp01(volume);
  // Without an audio manager the record still takes the volume.
  if (AudioManager* audio = AudioManager::Instance()) audio->SetBgmVolume(Record().BgmVolume);
}

void SettingMgr::SetSfxVolume(float volume) {
  Record().BgsVolume = Clamp01(volume);
  if (AudioManager* audio = AudioManager::Instance()) audio->sfxVolume = Record().BgsVolume;
}

void SettingMgr::SetOpenBgm(bool on) {
  Record().OpenBgm = on;
  if (AudioManager* audio = AudioManager::Instance()) audio->SetOpenBgm(on);
}

void SettingMgr::SetOpenSfx(bool on) {
  Record().OpenBgs = on;
  if (AudioManager* audio = AudioManager::Instance()) audio->openSfx = on;
}

void SettingMgr::SetTimeScale(float scale) {
  preTimeScale_ = std::exchange(timeScale_, scale);
  ApplyTimeScale();
}

// Pausing twice from speed 2 remembers 0, the scale of the first pause, and so this gives 1 and
// not 2.
void SettingMgr::ResumeTimeScale() { SetTimeScale(preTimeScale_ > 0 ? preTimeScale_ : 1); }

// Kept apart from the time scale, so a scale that is set during the freeze takes hold when it
// ends.
void SettingMgr::SetFrozen(bool frozen) {
  frozen_ = frozen;
  ApplyTimeScale();
}

void SettingMgr::ApplyTimeScale() const { Clock::SetScale(frozen_ ? 0 : timeScale_); }
