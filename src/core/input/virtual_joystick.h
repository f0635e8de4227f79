/*
 * Declares a stick whose pointer events write a tilt that other code polls through the single
 * instance.
 */
#pragma once

#include "core/singletons.h"
#include "engine/base/math.h"
#include "engine/ui/pointer.h"

class Box;
class Image;

/// The on-screen stick for touch screens.
class VirtualJoystick final : public SingletonMonoDes<VirtualJoystick>, public PointerListener {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnDisable() override;

  bool OnPointerDown(const PointerEvent& event) override;
  bool OnPointerDrag(const PointerEvent& event) override;
  bool OnPointerUp(const PointerEvent& event) override;

  /// No longer than 1.
  Vec2 GetJoystickValue() const { return joystickValue; }
  bool IsDragging() const { return isDragging; }
  /// False also lets go of the stick.
  void SetIsDragging(bool value);

  // Public because the touch area in the source file moves it as well.
  Box* background = nullptr;
  Box* handle = nullptr;

 private:
  Image* image = nullptr;
  // Half the background's width, measured once in `OnCreate`; resizing the background later does
  // not change it.
  float radius = 0;
  Vec2 joystickValue = kZero;
  bool isDragging = false;
};
