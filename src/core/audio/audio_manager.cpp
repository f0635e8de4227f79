/*
 * Plays the named sound effects and the music, and follows the settings and the course of a run.
 * `Init` gives each effect a source of its own, so different effects can overlap while a repeat
 * restarts its own voice. Music shares the single `bgmPlayer`: `PlayBgm` remembers the piece in
 * `curAudio`, `StopBgm` saves its position, and `SetOpenBgm` uses the remembered piece to start
 * again. Entering a scene silences everything and forgets the piece.
 */
#include "core/audio/audio_manager.h"

#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "game/records/settings.h"

namespace {

constexpr int kShortestLockMs = 80;
constexpr int kLongestLockMs = 119;
constexpr float kEarliestSavedPosition = 0.01f;
/// The music gives way to the jingle of the run's end.
constexpr float kEndOfRunFadeSeconds = 1;

}  // namespace

void PlaySfx(Name name, float mult) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(name, mult);
}

void AudioManager::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(sfxClips, sfxNames);
  fields.Check(sfxNames.size() == sfxClips.size(), "sfxNames", "needs one name for each clip");
}

void AudioManager::Init() {
  SingletonMono::Init();
  Listen(Events::GameWon, {this, &AudioManager::GameWin});
  // The scene change has already stopped what played, and the map's music starts with its scene.
  Listen(Events::GameStarted, {this, &AudioManager::GameStart});
  Listen(Events::GameLost, {this, &AudioManager::GameOver});
  GameMgr::Instance().EnterSceneEvent.Add({this, &AudioManager::OnEnterScene});

  bgmPlayer = NewNode("BgmPlayer", node)->Add<AudioSource>();
  Node* effects = NewNode("SfxPlayer", node);
  // Stops at the shorter list, so a clip without a name gets no voice. If a name occurs twice, the
  // later clip is the one that plays.
  for (std::size_t i = 0; i < sfxClips.size() && i < sfxNames.size(); ++i) {
    AudioSource* source = effects->Add<AudioSource>();
    source->clip = sfxClips[i];
    AllClips[sfxNames[i]].source = source;
  }

  const SettingMgr& settings = SettingMgr::Instance();
  sfxVolume = settings.setting_sfxVolume();
  openSfx = settings.setting_openSfx();
  // These two setters use `bgmPlayer`, so it has to exist by now. No piece is known yet, so
  // switching music on here starts nothing.
  SetBgmVolume(settings.setting_bgmVolume());
  SetOpenBgm(settings.setting_openBgm());
}

void AudioManager::PlaySfx(Name name, float mult) {
  Voice* voice = AllClips.Find(name);
  if (!openSfx || !voice || Clock::RealNow() < voice->lockedUntil) return;
  // Locks this effect for 0.08 to 0.119 seconds. A request within that time is dropped, not
  // queued, which keeps a burst of equal hits from restarting the sound over and over.
  voice->lockedUntil = Clock::RealNow() + random_.Int(kShortestLockMs, kLongestLockMs + 1) / 1000.0;
  voice->source->SetVolume(sfxVolume * mult);
  voice->source->Play();
}

void AudioManager::StopSfx() {
  for (auto& [name, voice] : AllClips) voice.source->Stop();
}

void AudioManager::PlayBgm(const Sound* clip, bool loop, bool restart, float timer) {
  Isloop = loop;
  if (!clip) return;
  // Noted before the switch is checked, so that `SetOpenBgm` can start a piece that was requested
  // while music was off.
  curAudio = clip;
  if (!_openBgm) return;
  bgmPlayer->clip = clip;
  bgmPlayer->loop = loop;
  const float fallback = restart ? 0 : time;
  // With a saved `time` of 12 and a `timer` of 30, the piece starts at 30. With a saved `time` of
  // 0, `timer` is ignored.
  bgmPlayer->Play(time > kEarliestSavedPosition ? timer : fallback);
}

void AudioManager::StopBgm(float fadeSeconds) {
  // Read before the stop, and only while music plays, so a second stop keeps the position saved by
  // the first.
  if (bgmPlayer->IsPlaying()) time = bgmPlayer->Position();
  bgmPlayer->Stop(fadeSeconds);
}

void AudioManager::SetOpenBgm(bool value) {
  _openBgm = value;
  if (value) {
    PlayBgm(curAudio, Isloop, false, 0);
  } else {
    StopBgm();
  }
}

float AudioManager::bgmVolume() const { return bgmPlayer->Volume(); }
void AudioManager::SetBgmVolume(float value) { bgmPlayer->SetVolume(value); }
float AudioManager::CurrentBgmTimer() const { return bgmPlayer->Position(); }

void AudioManager::OnEnterScene() {
  for (auto& [name, voice] : AllClips) voice.lockedUntil = 0;
  StopSfx();
  StopBgm();
  curAudio = nullptr;
}

void AudioManager::GameOver() {
  StopBgm(kEndOfRunFadeSeconds);
  PlaySfx(Sfx::GameOver);
}

void AudioManager::GameWin() {
  if (!openSfx) return;
  StopBgm(kEndOfRunFadeSeconds);
  PlaySfx(Sfx::Victory);
}

REGISTER_CLASS(AudioManager);
