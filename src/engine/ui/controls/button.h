#pragma once

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

/// Something to click. Its branch lights up under the pointer, sinks while it is pressed and dims
/// while it is not interactive.
class Control : public Component, public PointerListener {
 public:
  enum class Look { Plain, Hovered, Pressed, Dimmed };

  void Describe(Fields& fields) override;
  void OnDisable() override { hovered_ = pressed_ = false; }

  bool OnPointerDown(const PointerEvent&) override;
  bool OnPointerUp(const PointerEvent&) override;
  bool OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }

  Look CurrentLook() const;

  /// False swallows clicks.
  bool interactive = true;

 protected:
  virtual void Activate() = 0;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

class Button final : public Control {
 public:
  Signal<> clicked;

 private:
  void Activate() override { clicked(); }
};
