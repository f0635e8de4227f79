/*
 * Starts a source under the effects settings as they stand at the call; it does not follow later
 * changes.
 */
#include "combat/feedback/sound.h"

#include "engine/audio/audio_source.h"
#include "game/records/settings.h"

void PlayAsSfx(AudioSource* source, float volume) {
  const SettingMgr& settings = SettingMgr::Instance();
  if (!source || !settings.setting_openSfx()) return;
  source->SetVolume(settings.setting_sfxVolume() * volume);
  source->Play();
}
