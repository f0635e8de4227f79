/*
 * Collects events in `waiting` and turns them into state once a frame. `BeginFrame` makes the
 * waiting events current and applies them in order, and queries then read the result, which stays
 * the same until the next call. An event sent during a frame therefore shows up in the following
 * one.
 */
#include "engine/input/input.h"

#include <utility>
#include <vector>

#include "engine/base/enum_array.h"
#include "engine/base/service.h"

namespace {

struct KeyState {
  bool held = false;
  bool pressed = false;
  bool released = false;
};

struct Controls {
  void Apply(InputEvent& event);

  std::vector<InputEvent> waiting, current;
  EnumArray<Key, KeyState, static_cast<std::size_t>(Key::Count)> keys;
  EnumArray<Axis, float, static_cast<std::size_t>(Axis::Count)> sticks;
  Vec2 pointer = kZero;
  bool typing = false, typingNextFrame = false;
};

void Controls::Apply(InputEvent& event) {
  using enum InputEvent::Kind;
  KeyState& key = keys[event.key];
  switch (event.kind) {
    case KeyDown:
      // Counts only a change from up to down, so a second press without a release between them is
      // not a new one.
      key.pressed |= !key.held;
      key.held = true;
      break;
    case KeyUp:
      key.released |= key.held;
      key.held = false;
      break;
    case PointerMove: pointer = event.position; break;
    case Stick: sticks[event.axis] = event.amount; break;
    case TouchDown:
    case TouchMove:
    // Returns early to keep the finger's own place, which the line after the switch would replace
    // with the pointer's.
    case TouchUp: return;
    case KeyRepeat:
    case Wheel:
    case Text: break;
  }
  event.position = pointer;
}

Controls& State() { return Service<Controls>(); }

// While typing, every key listed before `MouseLeft` reads as untouched. Its real state is still
// tracked, so a key held throughout reads as held again afterwards.
KeyState StateOf(Key key) { return State().typing && key < Key::MouseLeft ? KeyState() : State().keys[key]; }

template <class... Keys>
float AnyHeld(Keys... keys) {
  return (Input::Held(keys) || ...) ? 1 : 0;
}

float FromKeys(Axis axis) {
  using enum Key;
  if (axis == Axis::Horizontal) return AnyHeld(D, Right, PadRight) - AnyHeld(A, Left, PadLeft);
  if (axis == Axis::Vertical) return AnyHeld(W, Up, PadUp) - AnyHeld(S, Down, PadDown);
  return 0;
}

}  // namespace

void Input::Send(InputEvent event) { State().waiting.push_back(std::move(event)); }

void Input::Tap(Key key) {
  Send(InputEvent::Press(key));
  Send(InputEvent::Release(key));
}

void Input::Click(Vec2 position, Key button) {
  Send(InputEvent::PointAt(position));
  Tap(button);
}

bool Input::Held(Key key) { return StateOf(key).held; }
bool Input::Pressed(Key key) { return StateOf(key).pressed; }
bool Input::Released(Key key) { return StateOf(key).released; }

// Opposite keys cancel out, and a key together with a stick pushed the same way still gives no
// more than 1.
float Input::Value(Axis axis) { return std::clamp(FromKeys(axis) + State().sticks[axis], -1.f, 1.f); }

Vec2 Input::Pointer() { return State().pointer; }

std::span<const InputEvent> Input::Events() { return State().current; }

void Input::ClaimKeyboard() { State().typingNextFrame = true; }

void Input::BeginFrame() {
  Controls& state = State();
  // A claim lasts one frame, so whoever takes typing must renew it in each.
  state.typing = std::exchange(state.typingNextFrame, false);
  for (KeyState& key : state.keys) key.pressed = key.released = false;
  state.current.swap(state.waiting);
  state.waiting.clear();
  for (InputEvent& event : state.current) state.Apply(event);
}
