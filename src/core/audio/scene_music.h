#pragma once

#include <vector>

#include "engine/scene/component.h"

class Entity;
struct Sound;

/// Chooses a scene's music, and changes to the boss's when one appears. Whatever is left out is silence.
class SetBGM final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;

  /// Swaps between the scene's music and the shop's, each going on from where it was left. Needs a `StoreBgm`.
  void OnOpenStore();

 private:
  void OnBossInit(Entity* boss);

  /// One of them is drawn.
  std::vector<const Sound*> Bgm;
  const Sound* StoreBgm = nullptr;
  /// The jingle before `BossBgm`.
  const Sound* BossTip = nullptr;
  const Sound* BossBgm = nullptr;

  bool open = false;
  const Sound* tmpAudio = nullptr;
  float timer = 0;
  float storeTimer = 0;
};
