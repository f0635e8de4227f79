#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <map>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/numbers.h"
#include "engine/base/service.h"
#include "engine/scene/clock.h"

namespace {

constexpr int kEffectVoices = 32;
constexpr int kMostCopies = 3;
/// Copies that start closer together than this only add up to one louder sound.
constexpr double kShortestGapSeconds = 0.035;
constexpr int kNoVoice = -1;
/// A sound that would not load is tried again after this long, since the cause may have passed.
constexpr double kRetrySeconds = 2;

int Level(const AudioSource& source) {
  constexpr float kHeadroom = 0.7f;
  return Round(Clamp01(source.Volume()) * kHeadroom * MIX_MAX_VOLUME);
}

struct Voice {
  /// Only compared, and cleared when the source stops.
  const AudioSource* source = nullptr;
  const Sound* sound = nullptr;
  double startedAt = 0;
};

/// A sound's decoded samples, or when it last failed to load.
struct Samples {
  Mix_Chunk* chunk = nullptr;
  double failedAt = 0;
};

struct Device {
  ~Device();

  void PlayMusic(const AudioSource& source, float fromSeconds);
  void PlayEffect(const AudioSource& source);
  void StopMusic(float fadeSeconds);
  int VoiceFor(const AudioSource& source) const;
  /// Null while it cannot be loaded.
  Mix_Chunk* Load(const Sound& sound);

  bool open = false;
  std::array<Voice, kEffectVoices> voices;
  std::map<const Sound*, Samples> samples;
  const AudioSource* musicSource = nullptr;
  Mix_Music* music = nullptr;
};

Device::~Device() {
  if (!open) return;
  // Freeing music that is still fading out would wait for the fade.
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  for (const auto& [sound, loaded] : samples) Mix_FreeChunk(loaded.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Device::PlayMusic(const AudioSource& source, float fromSeconds) {
  constexpr int kFadeInMs = 20;
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  music = Mix_LoadMUS(source.clip->file.c_str());
  if (!music) return LogWarning("cannot play {0}: {1}", source.clip->file.string(), Mix_GetError());
  musicSource = &source;
  Mix_VolumeMusic(Level(source));
  Mix_FadeInMusicPos(music, source.loop ? -1 : 1, kFadeInMs, fromSeconds);
}

void Device::PlayEffect(const AudioSource& source) {
  const int voice = VoiceFor(source);
  Mix_Chunk* chunk = Load(*source.clip);
  if (voice == kNoVoice || !chunk) return;
  voices[voice] = {&source, source.clip, Clock::RealNow()};
  Mix_HaltChannel(voice);
  Mix_Volume(voice, Level(source));
  Mix_PlayChannel(voice, chunk, source.loop ? -1 : 0);
}

int Device::VoiceFor(const AudioSource& source) const {
  const auto older = [&](int voice, int than) {
    return than == kNoVoice || voices[voice].startedAt < voices[than].startedAt ? voice : than;
  };
  int idle = kNoVoice, oldest = kNoVoice, oldestCopy = kNoVoice, copies = 0;
  for (int voice = 0; voice < kEffectVoices; ++voice) {
    if (!Mix_Playing(voice)) {
      idle = voice;
      continue;
    }
    oldest = older(voice, oldest);
    if (voices[voice].sound != source.clip) continue;
    if (Clock::RealNow() - voices[voice].startedAt < kShortestGapSeconds) return kNoVoice;
    oldestCopy = older(voice, oldestCopy);
    ++copies;
  }
  if (copies >= kMostCopies) return oldestCopy;
  return idle != kNoVoice ? idle : oldest;
}

void Device::StopMusic(float fadeSeconds) {
  musicSource = nullptr;
  const int fadeMs = Round(fadeSeconds * 1000);
  if (fadeMs <= 0 || Mix_FadeOutMusic(fadeMs) == 0) Mix_HaltMusic();
}

Mix_Chunk* Device::Load(const Sound& sound) {
  Samples& loaded = samples[&sound];
  if (loaded.chunk) return loaded.chunk;
  if (loaded.failedAt > 0 && Clock::RealNow() - loaded.failedAt < kRetrySeconds) return nullptr;
  loaded.chunk = Mix_LoadWAV(sound.file.c_str());
  if (loaded.chunk) return loaded.chunk;
  loaded.failedAt = Clock::RealNow();
  LogWarning("cannot play {0}: {1}", sound.file.string(), Mix_GetError());
  return nullptr;
}

/// Null while there is none.
Device* OpenDevice() {
  Device& device = Service<Device>();
  return device.open ? &device : nullptr;
}

}  // namespace

bool OpenSpeaker() {
  constexpr int kRate = 44100, kStereo = 2, kBufferSamples = 1024;
  if (OpenDevice()) return true;
  // SDL works out the processor's features on first use, without a lock: asked by several threads at once, it may
  // lose some for good, and then it has no converter to resample or remix a sound with.
  SDL_HasSSE2();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
    // Not at once: a driver that found no device may still be watching for one, and taking it down would wait for its
    // watcher's next look, up to a tenth of a second, while the first picture waits too.
    AtShutdown([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    return false;
  }
  Mix_AllocateChannels(kEffectVoices);
  return Service<Device>().open = true;
}

void Speaker::Play(const AudioSource& source, float fromSeconds) {
  Device* device = OpenDevice();
  if (!device) return;
  source.clip->music ? device->PlayMusic(source, fromSeconds) : device->PlayEffect(source);
}

void Speaker::Stop(const AudioSource& source, float fadeSeconds) {
  Device* device = OpenDevice();
  if (!device) return;
  if (device->musicSource == &source) device->StopMusic(fadeSeconds);
  for (int voice = 0; voice < kEffectVoices; ++voice) {
    if (device->voices[voice].source != &source) continue;
    device->voices[voice].source = nullptr;
    Mix_HaltChannel(voice);
  }
}

void Speaker::UpdateVolume(const AudioSource& source) {
  const Device* device = OpenDevice();
  if (!device) return;
  if (device->musicSource == &source) Mix_VolumeMusic(Level(source));
  for (int voice = 0; voice < kEffectVoices; ++voice) {
    if (device->voices[voice].source == &source) Mix_Volume(voice, Level(source));
  }
}

int Speaker::BusyVoices() { return OpenDevice() ? Mix_Playing(-1) + Mix_PlayingMusic() : 0; }
