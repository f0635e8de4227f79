#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "game/records/settings.h"

namespace {

/// Plays its node's `AudioSource`, as the settings allow, each time that it is enabled.
class PlayAudio final : public Component {
 public:
  void OnEnable() override {
    AudioSource* source = node->Get<AudioSource>();
    if (!source) return;
    const SettingMgr& settings = SettingMgr::Instance();
    source->SetVolume(settings.setting_sfxVolume());
    // A source that is listed after this component is not running yet, and has to start itself.
    source->playOnEnable = settings.setting_openSfx() && !source->Running();
    if (settings.setting_openSfx()) source->Play();
  }

  void OnDisable() override {
    if (AudioSource* source = node->Get<AudioSource>()) source->playOnEnable = false;
  }
};
REGISTER_CLASS(PlayAudio);

}  // namespace
