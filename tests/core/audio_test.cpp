#include "core/audio/audio_manager.h"
#include "core/audio/scene_music.h"
#include "core/events/events.h"
#include "core_test.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/clock.h"

namespace {

class GameAudio : public CoreTest {
 protected:
  std::string Music() const { return audio->BgmPlayer()->IsPlaying() ? audio->BgmPlayer()->clip->name : ""; }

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
  Clock::SetScale(0);
  PlaySfx(Sfx::Treasure, 0.5f);
  Frames(1, 0.07f);
  PlaySfx(Sfx::Treasure);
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
  music->OnOpenStore();
  EXPECT_EQ(Music(), "meadow");
  EXPECT_NEAR(audio->CurrentBgmTimer(), 1, 0.05f);

  Raise(Events::BossAppeared, nullptr);
  EXPECT_EQ(Music(), "boss_warning");
  Wait(NeedSound("boss_warning")->length * 1.1f + 0.05f);
  EXPECT_EQ(Music(), "boss_sword");
}

}  // namespace
