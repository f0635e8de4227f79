#include "engine/assets/fields.h"
#include "engine/input/input.h"

namespace {

enum class Device { Touch, RightStick };

/// Shows an on-screen control once its device is used, and hides it again when the player goes back to the mouse.
class ShowWithDevice final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(device, control);
    fields.Check(control != nullptr, "control", "is needed");
  }

  void OnFrame() override {
    if (InUse()) {
      control->SetActive(true);
    } else if (Happened(InputEvent::Kind::PointerMove)) {
      control->SetActive(false);
    }
  }

 private:
  static bool Happened(InputEvent::Kind kind) {
    return std::ranges::any_of(Input::Events(), [kind](const InputEvent& event) { return event.kind == kind; });
  }

  bool InUse() const {
    if (device == Device::Touch) return Happened(InputEvent::Kind::TouchDown);
    return Input::Value(Axis::RStickR) != 0 || Input::Value(Axis::RStickU) != 0;
  }

  Device device = Device::Touch;
  Node* control = nullptr;
};
REGISTER_CLASS(ShowWithDevice);

}  // namespace
