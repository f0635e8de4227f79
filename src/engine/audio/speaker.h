#pragma once

class AudioSource;

/// Makes `AudioSource`s heard from now until the `Engine` goes. False, and no harm done, when there is no sound device.
bool OpenSpeaker();

/// The sound device as an `AudioSource` sees it. It only takes orders, so it cannot change the course of a game, and
/// until it is open it ignores them.
class Speaker {
 public:
  /// When a sound already plays several times over, its oldest copy gives way.
  static void Play(const AudioSource& source, float fromSeconds);
  /// Music fades out over `fadeSeconds`; effects stop at once.
  static void Stop(const AudioSource& source, float fadeSeconds = 0);
  static void UpdateVolume(const AudioSource& source);

  /// How many voices are sounding, the music's included.
  static int BusyVoices();
};
