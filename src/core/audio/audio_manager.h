#pragma once

#include <vector>

#include "core/singletons.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"

class AudioSource;
struct Sound;

/// The names of the sound effects.
namespace Sfx {

inline const Name GameOver = "GameOver", Victory = "Victory", LevelUp = "LevelUp", Warning = "warning";
inline const Name TakeDamage = "TakeDamage", Dash = "Dash", Jump = "Jump", Coin = "Coin", Treasure = "宝藏";
inline const Name Error = "Error", Success = "Success", ToggleOn = "ToggleOn", ToggleOff = "ToggleOff";
inline const Name Throw = "Throw", Laser = "Laser", ProjHit = "ProjHit", Claw = "Claw", Swing = "Swing", HitR = "HitR";
inline const Name Thunder = "Thunder", FireBall = "FireBall", Water = "Water";
inline const Name FireWork = "FireWork", FireWorkExp = "FireWorkExp";

}  // namespace Sfx

/// `AudioManager::PlaySfx`, or silence while there is no manager.
void PlaySfx(Name name, float mult = 1);

/// One voice for music, and one for each named effect.
class AudioManager final : public SingletonMono<AudioManager> {
 public:
  void Describe(Fields& fields) override;
  void Init() override;

  /// Plays it from the start at `sfxVolume` x `mult`, unless it was started within the last tenth of a second or so.
  void PlaySfx(Name name, float mult = 1);
  void StopSfx();

  /// Starts at `timer` seconds once any stop has saved a position; before that, at the beginning. While music is off,
  /// it only notes what to play when it comes on.
  void PlayBgm(const Sound* clip, bool loop = true, bool restart = true, float timer = 0);
  /// Fading over `fadeSeconds`, which a stop in the middle of a piece needs to be heard without a click.
  void StopBgm(float fadeSeconds = 0);

  bool openBgm() const { return _openBgm; }
  /// True starts the current piece again.
  void SetOpenBgm(bool value);
  float bgmVolume() const;
  void SetBgmVolume(float value);

  const Sound* CurAudio() const { return curAudio; }
  AudioSource* BgmPlayer() const { return bgmPlayer; }
  float CurrentBgmTimer() const;

  float sfxVolume = 1;
  bool openSfx = true;

 private:
  struct Voice {
    AudioSource* source = nullptr;
    /// In real time.
    double lockedUntil = 0;
  };

  void OnEnterScene();
  void GameStart() {}
  void GameOver();
  void GameWin();

  std::vector<const Sound*> sfxClips;
  std::vector<Name> sfxNames;

  OrderedMap<Name, Voice> AllClips;
  /// Its own, so that the sound settings do not change the course of a run.
  Random random_;
  AudioSource* bgmPlayer = nullptr;
  const Sound* curAudio = nullptr;
  bool _openBgm = true;
  bool Isloop = false;
  /// Where the music was last stopped, in seconds.
  float time = 0;
};
