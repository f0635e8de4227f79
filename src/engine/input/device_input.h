#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"

/// Feeds `Input` from the real keyboard, mouse, touch screen and gamepads, which may be plugged in at any time. Make it
/// after the window and let it go before.
class DeviceInput {
 public:
  /// What happened to the window itself.
  struct WindowNews {
    bool closeRequested = false;
  };

  /// Maps a point of the window, in its own units from the top left, to the canvas.
  using ToCanvas = std::function<Vec2(Vec2)>;

  explicit DeviceInput(ToCanvas toCanvas);
  ~DeviceInput();

  /// Empties the system's event queue. Call it once before each frame.
  WindowNews Pump();

 private:
  struct Devices;
  std::unique_ptr<Devices> devices_;
};
