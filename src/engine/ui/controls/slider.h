#pragma once

#include "engine/base/signal.h"
#include "engine/ui/box.h"
#include "engine/ui/pointer.h"

class Image;

/// Shows a value between `min` and `max` as the fill of an image.
class Bar : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override { Show(value); }

  float Value() const { return value; }
  /// Held to the range. Tells `changed` if the value is new; `Show` tells nobody.
  void Set(float newValue);
  void Show(float newValue);
  void SetRange(float low, float high);

  Image* fill = nullptr;
  Signal<float> changed;

 protected:
  /// `share` is the value's place in the range, 0 to 1.
  virtual void Present(float share);
  void SetShare(float share);

 private:
  float value = 0;
  float min = 0;
  float max = 1;
  /// Rounds the value to a whole number.
  bool whole = false;
};

/// A level bar that the pointer sets, across the knob's way or else the area of its `fill`.
class Slider final : public Bar, public PointerListener, public ResizeListener {
 public:
  void Describe(Fields& fields) override;
  void OnResized() override { Show(Value()); }
  bool OnPointerDown(const PointerEvent& event) override { return OnPointerDrag(event); }
  bool OnPointerDrag(const PointerEvent& event) override;

  bool interactive = true;

 private:
  void Present(float share) override;

  /// Optional. It travels across its parent's area.
  Node* knob = nullptr;
};
