#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

/// A timed, run-wide happening with an overlay. `EnemyCtrl::AddSceneEventObj` starts it.
class SceneEventObj : public Component {
 public:
  /// How long a fresh event lasts, whatever time it was started with.
  static constexpr float kSeconds = 45;

  void OnFrame() override;

  virtual void OnTriggerScene() {}
  /// It was started again while running, and `duration` is already longer.
  virtual void ReTriggerScene() {}
  /// Its time is up, and the manager has forgotten it.
  virtual void OnEnd() {}

  /// Seconds left.
  float duration = kSeconds;
  /// The name that it was started under.
  std::string ID;

 protected:
  /// Makes the overlay travel with the camera, `offset` from the middle of the picture.
  void FollowCamera(Vec2 offset);
};
