/*
 * Sets a random wind on the map and clears it when the event's time is up. `Wind` does all the
 * work, and the two registered kinds differ only in their range of strength. Neither handles a
 * restart, so starting one again prolongs the wind without changing it.
 */
#include "combat/grid/grid_manager.h"
#include "core/geometry/directions.h"
#include "enemies/events/scene_event.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

namespace {

/// Blows everyone one random way. The map has one wind, so the first of two to end stills both.
class Wind : public SceneEventObj {
 public:
  Wind(float weakest, float strongest) : weakest_(weakest), strongest_(strongest) {}

  void OnTriggerScene() override {
    const float power = RandomFloat(weakest_, strongest_);
    const Vec2 direction = StaticFunc::GetRandomDir();
    // The overlay sits upwind of the camera: a wind along (1, 0) puts it at (-15, 0).
    FollowCamera(-kUpwindDistance * direction);
    node->SetRotation(AngleOf(direction));
    node->SetScale(2 * power);
    GridCtrl::Instance()->SetMapWind(direction, power);
    duration = kSeconds;
  }

  void OnEnd() override { GridCtrl::Instance()->ResetWind(); }

 private:
  static constexpr float kUpwindDistance = 15;

  float weakest_ = 0;
  float strongest_ = 0;
};

struct GaintWind_script final : Wind {
  GaintWind_script() : Wind(1, 2) {}
};
REGISTER_CLASS(GaintWind_script);

struct DesertWind_script final : Wind {
  DesertWind_script() : Wind(1.5f, 2.5f) {}
};
REGISTER_CLASS(DesertWind_script);

}  // namespace
