/*
 * Places the on-screen stick where a press lands and turns the drag that follows into a tilt. A
 * press on the stick itself or on the surrounding area moves the background, drags measure the
 * pointer's distance from it, and letting go centres the handle and zeroes the value.
 */
#include "core/input/virtual_joystick.h"

#include <glm/common.hpp>

#include "engine/assets/fields.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"

namespace {

constexpr float kEdgeGap = 10;
constexpr Vec2 kLeftHalf{kCanvasSize.x / 2, kCanvasSize.y};

/// Puts the stick at `place`, but no nearer to the edges of the screen's left half than the two margins.
void PlaceStick(Box& background, Vec2 place, float lowMargin, Vec2 highMargin) {
  // With both margins at 100, neither coordinate falls below 110, and the upper limit lies 110
  // inside the left half's far edges.
  background.SetOffset(glm::clamp(place, Vec2(lowMargin + kEdgeGap), kLeftHalf - highMargin - kEdgeGap));
}

/// An area that brings the stick to where it is touched.
class ChangeVirtualPos final : public Component, public PointerListener {
  static constexpr float kSlowestTime = 0.2f;

  bool OnPointerDown(const PointerEvent& event) override {
    const VirtualJoystick* stick = VirtualJoystick::Instance();
    // A stick that is being dragged must stay put, since its tilt is measured from the background.
    if (!stick || stick->IsDragging() || Clock::Scale() <= kSlowestTime) return false;
    const float radius = stick->background->Size().x / 2;
    PlaceStick(*stick->background, event.position - radius, radius, {2 * radius, 3 * radius});
    return true;
  }
};
REGISTER_CLASS(ChangeVirtualPos);

}  // namespace

void VirtualJoystick::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(background, handle);
  fields.Check(background && handle, "background", "and handle are both needed");
}

void VirtualJoystick::OnCreate() {
  SingletonMonoDes::OnCreate();
  radius = background->Size().x / 2;
  image = node->Get<Image>();
}

// Otherwise a stick disabled in mid-drag would keep reporting its last tilt.
void VirtualJoystick::OnDisable() { SetIsDragging(false); }

bool VirtualJoystick::OnPointerDown(const PointerEvent& event) {
  // Only the press that starts a drag places the stick; a second one meanwhile leaves it alone.
  if (!std::exchange(isDragging, true)) PlaceStick(*background, event.position, radius, Vec2(radius));
  return true;
}

bool VirtualJoystick::OnPointerDrag(const PointerEvent& event) {
  isDragging = true;
  // Caps the handle's travel at the radius: with a radius of 100, a pointer 300 to the right gives
  // (100, 0) and a value of (1, 0).
  const Vec2 tilt = MoveToward(kZero, event.position - CanvasPointOf(background->node), radius);
  handle->SetOffset(tilt);
  joystickValue = {Share(tilt.x, radius), Share(tilt.y, radius)};
  return true;
}

bool VirtualJoystick::OnPointerUp(const PointerEvent&) {
  SetIsDragging(false);
  return true;
}

void VirtualJoystick::SetIsDragging(bool value) {
  isDragging = value;
  if (value) return;
  if (image) image->blocks = true;
  joystickValue = kZero;
  handle->SetOffset(kZero);
}

REGISTER_CLASS(VirtualJoystick);
