/*
 * Plays sounds through scene nodes, once without an audio device and otherwise on SDL's dummy
 * driver, which needs no hardware. Sources keep their own playing time, while Speaker counts the
 * voices really in use, so the tests can check timing and mixing apart from each other.
 */
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"
#include "engine/scene/clock.h"
#include "support/engine_test.h"

namespace {

class Audio : public EngineTest {
 protected:
  AudioSource* Source(const std::string& fields) { return Build("AudioSource: {" + fields + "}")->Get<AudioSource>(); }
  static bool OpenSpeakerOn(const char* driver) {
    // Must come before the speaker opens, because SDL reads this variable when it starts its
    // audio.
    setenv("SDL_AUDIODRIVER", driver, true);
    return OpenSpeaker();
  }
};

TEST_F(Audio, PlaysInRealTimeWithoutADevice) {
  EXPECT_FALSE(OpenSpeakerOn("absent"));
  AudioSource* once = Source("clip: Coin, playOnEnable: true");
  AudioSource* music = Source("clip: menu, loop: true");
  // Starts one second before the end. After 12 frames of 0.25 s, which is 3 s, the loop has
  // wrapped and stands at 2 s.
  music->Play(music->clip->length - 1);
  EXPECT_TRUE(once->IsPlaying());
  // With game time stopped, the sources must still move on by real time.
  Clock::SetScale(0);
  Frames(12, 0.25f);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_NEAR(music->Position(), 2, 1e-3f);
  music->node->SetActive(false);
  EXPECT_FALSE(music->IsPlaying());

  EXPECT_THAT(ErrorsOf([&] { Source("clip: Kazoo"); }), testing::HasSubstr("Kazoo"));
}

TEST_F(Audio, LengthsFromTheHeadersAreWhatTheDecoderFinds) {
  ASSERT_TRUE(OpenSpeakerOn("dummy"));
  for (const char* name : {"Coin", "menu"}) {
    Mix_Music* decoded = Mix_LoadMUS(NeedSound(name)->file.c_str());
    EXPECT_NEAR(NeedSound(name)->length, Mix_MusicDuration(decoded), 1e-3) << name;
    Mix_FreeMusic(decoded);
  }
}

TEST_F(Audio, AHordeIsHeardAsAFewCopiesBesideOnePieceOfMusic) {
  ASSERT_TRUE(OpenSpeakerOn("dummy"));
  Source("clip: shop")->Play();
  Source("clip: menu")->Play(3);
  for (int frame = 0; frame < 6; ++frame) {
    for (int i = 0; i < 10; ++i) Source("clip: Coin, loop: true, playOnEnable: true");
    // The second piece of music replaces the first and takes one voice. Ten coins asked for in one
    // frame add a single copy, and three copies are the limit, so the count goes 2, 3, 4 and stays
    // there.
    EXPECT_EQ(Speaker::BusyVoices(), 1 + std::min(frame + 1, 3));
    Frames(1, 0.1f);
  }
  for (Node* root : Scene::Current().Roots()) Destroy(root);
  Frames(1);
  EXPECT_EQ(Speaker::BusyVoices(), 0);
}

TEST_F(Audio, AnEffectThatWouldNotLoadIsTriedAgainLater) {
  ASSERT_TRUE(OpenSpeakerOn("dummy"));
  // The process number keeps test processes that run side by side out of each other's folder.
  const std::filesystem::path folder = testing::TempDir() + "late-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  // Takes Coin's length because a copy of Coin's file is put at this path later.
  const Sound late{"Late", folder / "Late.wav", NeedSound("Coin")->length};
  AudioSource* source = Source("loop: true");
  source->clip = &late;

  source->Play();
  EXPECT_EQ(Speaker::BusyVoices(), 0) << "there is no file yet";
  std::filesystem::copy_file(NeedSound("Coin")->file, late.file);
  // Lets 3 s go by, since a failed load is tried again only later.
  Frames(10, 0.3f);
  source->Play();
  EXPECT_EQ(Speaker::BusyVoices(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
