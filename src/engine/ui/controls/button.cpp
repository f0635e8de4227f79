/*
 * Turns pointer events into the state behind `CurrentLook`, and a click on an interactive control
 * into `Activate`, which derived controls fill in.
 */
#include "engine/ui/controls/button.h"

#include "engine/assets/fields.h"

void Control::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(interactive);
}

bool Control::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  return true;
}

bool Control::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  return true;
}

bool Control::OnPointerClick(const PointerEvent&) {
  if (interactive) Activate();
  return true;
}

Control::Look Control::CurrentLook() const {
  if (!interactive) return Look::Dimmed;
  // Hovering is tested before pressing, so a pressed control looks plain once the pointer leaves
  // it.
  if (!hovered_) return Look::Plain;
  return pressed_ ? Look::Pressed : Look::Hovered;
}

REGISTER_CLASS(Button);
