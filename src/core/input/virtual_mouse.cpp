#include <glm/common.hpp>

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"
#include "engine/ui/pointer.h"

namespace {

/// A cursor for menus that the gamepad's right stick moves. It hides itself until something shows it.
class VirtualMouse final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(mouseSpeed);
  }

  void OnStart() override { node->SetActive(false); }

  void OnFrame() override {
    const Vec2 tilt{Input::Value(Axis::RStickR), Input::Value(Axis::RStickU)};
    mousePosition = glm::clamp(mousePosition + tilt * mouseSpeed * Clock::RealDelta(), kCanvas.min, kCanvas.max);
    node->SetPosition(mousePosition);
    if (Input::Pressed(Key::PadY)) Click();
  }

 private:
  void Click() const {
    const Node* hit = UiNodeAt(mousePosition);
    if (!hit) return;
    LogInfo("{0}", hit->name.Text());
    ClickUiAt(mousePosition);
  }

  /// Canvas units a second at full tilt.
  float mouseSpeed = 1000;
  Vec2 mousePosition = kCanvas.Centre();
};
REGISTER_CLASS(VirtualMouse);

}  // namespace
