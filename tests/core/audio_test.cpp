/*
 * Takes the audio manager through scene changes, shop visits, boss events and the end of a run,
 * and checks what is heard. Music gives the name of the background clip, or nothing once the
 * player counts as stopped. Only the last test opens a device that runs in real time, because the
 * fades are played by SDL_mixer itself.
 */
#include <SDL_mixer.h>

#include <chrono>
#include <thread>

#include "core/audio/audio_manager.h"
#include "core/audio/scene_music.h"
#include "core/events/events.h"
#include "core_test.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"
#include "engine/scene/clock.h"

namespace {

class GameAudio : public CoreTest {
 protected:
  std::string Music() const { return audio->BgmPlayer()->IsPlaying() ? audio->BgmPlayer()->clip->name : ""; }

  // Leaves the old scene first, then runs one frame so that the new SetBGM can take over.
  SetBGM* EnterSceneWith(const std::string& music) {
    ChangeScene();
    Node* node = Build("SetBGM: " + music);
    Frames(1);
    return node->Get<SetBGM>();
  }

  AudioManager* audio = InstantiateResource("Prefabs/Instance/AudioMgr")->Get<AudioManager>();
};

TEST_F(GameAudio, AnEffectCannotStackAndUnlocksEvenWhilePaused) {
  const std::vector<AudioSource*> voices = audio->node->Find("SfxPlayer")->GetAll<AudioSource>();
  const AudioSource* voice = *std::ranges::find(voices, NeedSound("Treasure"), &AudioSource::clip);
  audio->sfxVolume = 0.5f;
  // With game time standing still, the lock on a repeated effect must run on real frame time.
  Clock::SetScale(0);
  PlaySfx(Sfx::Treasure, 0.5f);
  Frames(1, 0.07f);
  PlaySfx(Sfx::Treasure);
  // The second call comes after 0.07 s and is refused, so the volume is still 0.5 * 0.5 = 0.25.
  // After 0.12 s the next one is let through at 0.5 * 1.
  EXPECT_EQ(voice->Volume(), 0.25f);
  Frames(1, 0.05f);
  PlaySfx(Sfx::Treasure);
  EXPECT_EQ(voice->Volume(), 0.5f);
}

TEST_F(GameAudio, SwitchingMusicOnPlaysThePresentScenes) {
  EnterSceneWith("{Bgm: [menu]}");
  audio->SetOpenBgm(false);
  EnterSceneWith("{Bgm: [meadow]}");
  EXPECT_EQ(Music(), "");
  audio->SetOpenBgm(true);
  EXPECT_EQ(Music(), "meadow");

  // Neither the scene nor its boss has music here, so switching it on must not bring back the
  // meadow.
  EnterSceneWith("{}");
  Raise(Events::BossAppeared, nullptr);
  audio->SetOpenBgm(true);
  EXPECT_EQ(Music(), "");
}

TEST_F(GameAudio, TheShopAndTheBossTakeTheirTurns) {
  EnterSceneWith("{Bgm: [menu]}");
  Wait(0.1f);
  SetBGM* music = EnterSceneWith("{Bgm: [meadow], StoreBgm: shop, BossTip: boss_warning, BossBgm: boss_sword}");
  Wait(1);
  music->OnOpenStore();
  EXPECT_EQ(Music(), "shop");
  Wait(1);
  // The same call opens and closes the shop.
  music->OnOpenStore();
  EXPECT_EQ(Music(), "meadow");
  // The meadow goes on from the 1 s it had reached, without counting the second spent in the shop.
  EXPECT_NEAR(audio->CurrentBgmTimer(), 1, 0.05f);

  Raise(Events::BossAppeared, nullptr);
  EXPECT_EQ(Music(), "boss_warning");
  // The boss music is due by then: a warning of 2 s would give 2.25 s.
  Wait(NeedSound("boss_warning")->length * 1.1f + 0.05f);
  EXPECT_EQ(Music(), "boss_sword");
}

/// Waits until the device is past the music's own fade-in, which it plays in real time, on a slow machine too.
bool FadedIn() {
  constexpr auto kPatience = std::chrono::seconds(20);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (Mix_FadingMusic() == MIX_FADING_IN && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Running out of patience leaves the fade going, and music that never started shows no fade
  // either, so both have to be ruled out.
  return Mix_PlayingMusic() && Mix_FadingMusic() == MIX_NO_FADING;
}

TEST_F(GameAudio, TheEndOfARunFadesTheMusicOutUnderItsJingle) {
  // This driver, unlike the dummy, plays in real time.
  setenv("SDL_AUDIODRIVER", "disk", true);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", true);
  // SDL reads the variables while it opens the audio, so they have to be set before.
  ASSERT_TRUE(OpenSpeaker());
  const std::vector<AudioSource*> voices = audio->node->Find("SfxPlayer")->GetAll<AudioSource>();
  for (const auto& [end, jingle] : {std::pair{&Events::GameLost, "GameOver"}, {&Events::GameWon, "Victory"}}) {
    EnterSceneWith("{Bgm: [meadow]}");
    ASSERT_TRUE(FadedIn()) << jingle;
    // No frame runs between the event and the checks, so the fade and the jingle must start within
    // Raise itself.
    Raise(*end);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << jingle;
    EXPECT_TRUE(Mix_PlayingMusic()) << jingle;
    EXPECT_EQ(Music(), "") << "counts as stopped at once";
    EXPECT_TRUE((*std::ranges::find(voices, NeedSound(jingle), &AudioSource::clip))->IsPlaying()) << jingle;
    // The result screen stops the music again, which must not cut the fade short.
    audio->StopBgm();
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << jingle;
  }
}

}  // namespace
