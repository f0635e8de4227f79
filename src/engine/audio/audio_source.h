#pragma once

#include "engine/audio/sound.h"
#include "engine/scene/component.h"

/// Plays one sound at a time, in real time, and falls silent when it is disabled. Nothing that can be read from it
/// depends on there being a sound device.
class AudioSource final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Starts `clip` at `fromSeconds`, cutting off what it was playing. Does nothing without a clip or while disabled.
  /// Only music can be heard from the middle.
  void Play(float fromSeconds = 0);
  /// Music can be faded out, over `fadeSeconds` of real time; it counts as stopped at once.
  void Stop(float fadeSeconds = 0);
  bool IsPlaying() const;
  /// In seconds from the clip's start; 0 when it is not playing.
  float Position() const;

  /// From 0 to 1. A change is heard at once.
  float Volume() const { return volume; }
  void SetVolume(float value);

  /// An effect or a piece of music. There is one voice for music, which the latest source to play some takes over.
  const Sound* clip = nullptr;
  /// Read by `Play`.
  bool loop = false;
  bool playOnEnable = false;

 private:
  float volume = 1;
  const Sound* playing_ = nullptr;
  bool looping_ = false;
  /// The real time at which the clip was, or would have been, at its start.
  double startedAt_ = 0;
};
