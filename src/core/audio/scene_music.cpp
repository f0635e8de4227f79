/*
 * Starts a random piece with the scene, and replaces it with the jingle and music of a boss.
 * `OnOpenStore` switches between two remembered positions, `timer` for the scene and `storeTimer`
 * for the shop.
 */
#include "core/audio/scene_music.h"

#include "core/audio/audio_manager.h"
#include "core/events/events.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/audio/sound.h"

namespace {

// A tenth more than real time, which leaves a short gap: after a jingle of 4 seconds, the boss's
// music starts at 4400 ms.
constexpr float kJingleMsPerSecond = 1100;

void PlayMusic(const Sound* clip, bool loop, float from = 0) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgm(clip, loop, true, from);
}

}  // namespace

void SetBGM::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(Bgm, StoreBgm, BossTip, BossBgm);
}

void SetBGM::OnStart() {
  Listen(Events::BossAppeared, {this, &SetBGM::OnBossInit});
  if (!Bgm.empty()) PlayMusic(RandomOf(Bgm), true);
}

void SetBGM::OnBossInit(Entity*) {
  if (BossTip) PlayMusic(BossTip, false);
  if (!BossBgm) return;
  After(BossTip ? Cut(BossTip->length * kJingleMsPerSecond) : 0, {this, [this] { PlayMusic(BossBgm, true); }});
}

void SetBGM::OnOpenStore() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio || !StoreBgm) return;
  // Has to be read before `PlayMusic` changes what the player is playing.
  const float position = audio->CurrentBgmTimer();
  open = !open;
  if (open) {
    timer = position;
    tmpAudio = audio->CurAudio();
    PlayMusic(StoreBgm, true, storeTimer);
  } else {
    storeTimer = position < StoreBgm->length ? position : 0;
    // `PlayBgm` ignores a null clip, so without this stop the shop's music would play on in a
    // scene that had none.
    if (!tmpAudio) audio->StopBgm();
    PlayMusic(tmpAudio, true, timer);
  }
}

REGISTER_CLASS(SetBGM);
