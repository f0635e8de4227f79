#pragma once

class AudioSource;

/// Plays an object's own sound at `volume` times the effects' volume. Silent for null, and while effects are off.
void PlayAsSfx(AudioSource* source, float volume = 1);
