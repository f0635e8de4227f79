/*
 * Turns SDL events into `InputEvent`s and queues them with `Input::Send`. `Pump` drains SDL's
 * queue and passes each event to `Devices::Translate`, which maps keys and buttons through the
 * tables below and puts mouse and touch places on the canvas through `toCanvas`. Sticks are read
 * afresh from the pad rather than taken from the event. Nothing here remembers what is held, as
 * `Input` works that out from the order of the events.
 */
#include "engine/input/device_input.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/input/input.h"

namespace {

using Kind = InputEvent::Kind;

// Relies on `Key` listing each run of letters, digits or function keys in the order of SDL's
// scancodes. Reordering such a run in the enum would silently remap keys.
Key KeyAfter(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

// clang-format off
Key KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return KeyAfter(Key::A, code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return KeyAfter(Key::Digit1, code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return KeyAfter(Key::F1, code - SDL_SCANCODE_F1);
  switch (code) {
    // SDL places 0 after 9, whereas `Key` has it before 1, so it cannot share the range of the
    // other digits.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return Key::Control;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return Key::Alt;
    default: return Key::None;
  }
}

Key KeyOfMouseButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Key::MouseLeft;
    case SDL_BUTTON_RIGHT: return Key::MouseRight;
    case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
    default: return Key::None;
  }
}

Key KeyOfPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    default: return Key::None;
  }
}
// clang-format on

void SendKey(Key key, Kind kind) {
  // Keys and buttons without a counterpart in `Key` map to `None` and are dropped here.
  if (key != Key::None) Input::Send({.kind = kind, .key = key});
}

Kind DownOrUp(int state) { return state == SDL_PRESSED ? Kind::KeyDown : Kind::KeyUp; }

/// The dead zone is round, so that a walk a little off an axis does not snap to it.
void SendStick(SDL_GameController* pad, bool left) {
  constexpr float kDeadZone = 0.2f;
  const auto read = [&](SDL_GameControllerAxis axis) {
    // SDL's range is -32768 to 32767, so the lowest reading comes out a hair beyond -1.
    return SDL_GameControllerGetAxis(pad, axis) / float{SDL_JOYSTICK_AXIS_MAX};
  };
  // SDL counts down as positive on a stick's vertical axis, while `Axis` counts up, hence the
  // minus signs.
  const Vec2 raw = left ? Vec2(read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY))
                        : Vec2(read(SDL_CONTROLLER_AXIS_RIGHTX), -read(SDL_CONTROLLER_AXIS_RIGHTY));
  // Rescales the length so that the tilt grows from 0 at the edge of the dead zone instead of
  // jumping to 0.2. A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, one of 0.1 clamps to 0, and a
  // diagonal longer than 1 clamps to 1.
  const Vec2 tilt = Normalized(raw) * Clamp01((Length(raw) - kDeadZone) / (1 - kDeadZone));
  Input::Send(InputEvent::Tilt(left ? Axis::Horizontal : Axis::RStickR, tilt.x));
  Input::Send(InputEvent::Tilt(left ? Axis::Vertical : Axis::RStickU, tilt.y));
}

void SendPadMotion(const SDL_ControllerAxisEvent& motion) {
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(motion.which);
  // The event names a single axis, but a round dead zone needs both, so the whole stick is sent
  // again. SDL numbers the left stick's axes first, then the right's, then the triggers, which
  // this test leaves out.
  if (pad && motion.axis <= SDL_CONTROLLER_AXIS_RIGHTY) SendStick(pad, motion.axis <= SDL_CONTROLLER_AXIS_LEFTY);
}

/// Nothing that the pad held may stay held.
void Unplug(SDL_JoystickID id) {
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  // Releases every pad key without asking which were down: `Input` counts a release only for a key
  // that was held, so the others have no effect.
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) SendKey(KeyOfPadButton(button), Kind::KeyUp);
  for (Axis axis : {Axis::Horizontal, Axis::Vertical, Axis::RStickR, Axis::RStickU}) {
    Input::Send(InputEvent::Tilt(axis, 0));
  }
}

}  // namespace

struct DeviceInput::Devices {
  void Translate(const SDL_Event& event);
  void SendTouch(const SDL_TouchFingerEvent& touch, Kind kind) const;

  ToCanvas toCanvas;
  bool hasPads = false;
};

// Events of a type not listed here are ignored.
void DeviceInput::Devices::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat is sent as its own kind, so that it shows among the frame's events without
      // counting as a new press.
      return SendKey(KeyOf(event.key.keysym.scancode), event.key.repeat ? Kind::KeyRepeat : DownOrUp(event.key.state));
    case SDL_TEXTINPUT: return Input::Send(InputEvent::Type(event.text.text));
    case SDL_MOUSEMOTION: return Input::Send(InputEvent::PointAt(toCanvas(Vec2(event.motion.x, event.motion.y))));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The pointer moves first, because `Input` stamps the button's event with the pointer's
      // latest place.
      Input::Send(InputEvent::PointAt(toCanvas(Vec2(event.button.x, event.button.y))));
      return SendKey(KeyOfMouseButton(event.button.button), DownOrUp(event.button.state));
    case SDL_MOUSEWHEEL: return Input::Send(InputEvent::Scroll(event.wheel.preciseY));
    case SDL_FINGERDOWN: return SendTouch(event.tfinger, Kind::TouchDown);
    case SDL_FINGERMOTION: return SendTouch(event.tfinger, Kind::TouchMove);
    case SDL_FINGERUP: return SendTouch(event.tfinger, Kind::TouchUp);
    // `which` is a device index when a pad is added but an instance id when one is removed. SDL
    // reports a pad's buttons and axes as controller events only once it is open.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: return Unplug(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return SendKey(KeyOfPadButton(event.cbutton.button), DownOrUp(event.cbutton.state));
    case SDL_CONTROLLERAXISMOTION: return SendPadMotion(event.caxis);
  }
}

void DeviceInput::Devices::SendTouch(const SDL_TouchFingerEvent& touch, Kind kind) const {
  SDL_Window* window = SDL_GetWindowFromID(touch.windowID);
  // Touchpads and other indirect devices report fingers too, but their places do not correspond to
  // points of the window.
  if (!window || SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  Vec2i size{0, 0};
  SDL_GetWindowSize(window, &size.x, &size.y);
  // SDL gives a finger's place as a fraction of the window, so 0.5 across a window 800 wide
  // becomes 400 before it goes to the canvas.
  Input::Send(InputEvent::Touch(kind, static_cast<int>(touch.fingerId), toCanvas(Vec2(touch.x, touch.y) * Vec2(size))));
}

DeviceInput::DeviceInput(ToCanvas toCanvas) : devices_(std::make_unique<Devices>()) {
  // A touch that also posed as the mouse would click everything twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  devices_->toCanvas = std::move(toCanvas);
  devices_->hasPads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // A failure here costs only the gamepads; the other devices go on working.
  if (!devices_->hasPads) LogWarning("no gamepads: {0}", SDL_GetError());
}

DeviceInput::~DeviceInput() {
  // SDL counts the starts of a subsystem, so only a start that succeeded is matched by a quit.
  if (devices_->hasPads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DeviceInput::WindowNews DeviceInput::Pump() {
  WindowNews news;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // Gathers with `|=`, so that later events in the queue do not wipe out a request to close.
    news.closeRequested |= event.type == SDL_QUIT;
    devices_->Translate(event);
  }
  return news;
}
