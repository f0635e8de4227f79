#pragma once

/// Makes `AudioSource`s heard from now until the `Engine` goes. False, and no harm done, when there is no sound device.
bool OpenSpeaker();
