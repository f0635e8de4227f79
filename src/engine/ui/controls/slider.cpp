/*
 * Holds a number to a range and presents its share of that range as an image's fill, and for a
 * slider also as the knob's place. Each change goes through `Show`, which clamps before it calls
 * the virtual `Present`; a drag takes the opposite way, from a share to a value.
 */
#include "engine/ui/controls/slider.h"

#include "engine/assets/fields.h"
#include "engine/ui/image.h"

void Bar::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(value, min, max, whole, fill);
  fields.Check(min <= max, "max", "must not be below min");
}

void Bar::Set(float newValue) {
  const float before = value;
  Show(newValue);
  if (value != before) changed(value);
}

void Bar::Show(float newValue) {
  // In this order, a value that is no number gives `min`.
  value = std::max(min, std::min(whole ? std::nearbyint(newValue) : newValue, max));
  Present(Share(value - min, max - min));
}

void Bar::SetRange(float low, float high) {
  min = low;
  max = high;
  // A value outside the new range moves and is told: 8 becomes 5 when the range turns to 0 to 5.
  Set(value);
}

void Bar::SetShare(float share) { Set(Lerp(min, max, share)); }

void Bar::Present(float share) {
  if (fill) fill->fill = share;
}

void Slider::Describe(Fields& fields) {
  Bar::Describe(fields);
  FIELDS(interactive, knob);
}

bool Slider::OnPointerDrag(const PointerEvent& event) {
  if (!interactive) return false;
  const Node* track = knob ? knob->Parent() : fill ? fill->node : node;
  const Rect area = AreaOf(track);
  // A pointer beyond the track's ends needs no check here, since `Show` clamps the value.
  SetShare(Share(track->World().ToLocal(event.position).x - area.min.x, area.Size().x));
  return true;
}

void Slider::Present(float share) {
  Bar::Present(share);
  if (!knob) return;
  const Rect track = AreaOf(knob->Parent());
  knob->SetLocalPosition({Lerp(track.min.x, track.max.x, share), knob->LocalPosition().y});
}

REGISTER_CLASS(Bar);
REGISTER_CLASS(Slider);
