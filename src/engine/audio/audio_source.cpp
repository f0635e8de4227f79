/*
 * Tracks playback by the clock alone and passes the audible part to `Speaker`, from which it reads
 * nothing back. `Play` copies `clip` and `loop`, so changing them later affects only the next
 * `Play`.
 */
#include "engine/audio/audio_source.h"

#include "engine/assets/fields.h"
#include "engine/audio/speaker.h"
#include "engine/scene/clock.h"

void AudioSource::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(clip, volume, loop, playOnEnable);
  fields.Check(volume >= 0 && volume <= 1, "volume", "must be from 0 to 1");
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play(float fromSeconds) {
  // Not `Running`: a script on the same node may play it from an `OnEnable` that comes before this one's.
  if (!clip || !Enabled() || !node->ActiveInScene() || IsDead()) return;
  Stop();
  // Phrased so that NaN, too, starts from the beginning.
  if (!(fromSeconds > 0 && fromSeconds < clip->length)) fromSeconds = 0;
  playing_ = clip;
  looping_ = loop;
  // Started at time 10 from second 3, this is 7, so at time 12 the position is 5.
  startedAt_ = Clock::RealNow() - fromSeconds;
  Speaker::Play(*this, fromSeconds);
}

void AudioSource::Stop(float fadeSeconds) {
  // Cleared first, so a repeated stop never reaches the speaker.
  if (std::exchange(playing_, nullptr)) Speaker::Stop(*this, fadeSeconds);
}

bool AudioSource::IsPlaying() const {
  return playing_ && playing_->length > 0 && (looping_ || Clock::RealNow() - startedAt_ < playing_->length);
}

float AudioSource::Position() const {
  return IsPlaying() ? std::fmod(Clock::RealNow() - startedAt_, playing_->length) : 0;
}

void AudioSource::SetVolume(float value) {
  volume = Clamp01(value);
  if (playing_) Speaker::UpdateVolume(*this);
}

REGISTER_CLASS(AudioSource);
