#pragma once

#include <span>
#include <string>

#include "engine/base/math.h"

/// Whatever can be held down. Letters and digits are places on the keyboard, named as on a US layout.
// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Tab, Escape, Enter, Backspace, Delete, Home, End, Left, Right, Up, Down, Shift, Control, Alt,
  MouseLeft, MouseRight, MouseMiddle,
  PadA, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder, PadBack, PadStart, PadLeft, PadRight, PadUp, PadDown,
  Count
};
// clang-format on

/// From -1 to 1, right and up positive. The first two follow WASD, the arrows, the direction pad and the left stick;
/// the others are the right stick's.
enum class Axis { Horizontal, Vertical, RStickR, RStickU, Count };

/// One thing that a player did. Places are on the 1920x1080 canvas, from its bottom left, y up.
struct InputEvent {
  enum class Kind { KeyDown, KeyRepeat, KeyUp, PointerMove, Wheel, TouchDown, TouchMove, TouchUp, Text, Stick };

  static InputEvent Press(Key key) { return {.kind = Kind::KeyDown, .key = key}; }
  static InputEvent Release(Key key) { return {.kind = Kind::KeyUp, .key = key}; }
  static InputEvent PointAt(Vec2 position) { return {.kind = Kind::PointerMove, .position = position}; }
  /// In notches; positive is away from the player.
  static InputEvent Scroll(float notches) { return {.kind = Kind::Wheel, .amount = notches}; }
  static InputEvent Touch(Kind kind, int finger, Vec2 at) { return {.kind = kind, .position = at, .finger = finger}; }
  static InputEvent Type(std::string text) { return {.kind = Kind::Text, .text = std::move(text)}; }
  static InputEvent Tilt(Axis axis, float value) { return {.kind = Kind::Stick, .axis = axis, .amount = value}; }

  Kind kind = Kind::KeyDown;
  Key key = Key::None;
  Axis axis = Axis::Horizontal;
  /// The finger's place. For any other event, `Input::Events` has the pointer's place at that moment.
  Vec2 position = kZero;
  float amount = 0;
  int finger = 0;
  /// UTF-8.
  std::string text{};
};

/// The state of the controls, which holds still for a whole frame. It knows nothing of devices: the window, a bot and a
/// test all feed it through `Send`.
class Input {
 public:
  /// Takes effect at the start of the next frame.
  static void Send(InputEvent event);
  /// Sends a press and a release.
  static void Tap(Key key);
  /// Sends a move of the pointer and a tap.
  static void Click(Vec2 position, Key button = Key::MouseLeft);

  static bool Held(Key key);
  /// In this frame. A tap shorter than a frame is both pressed and released, and never held.
  static bool Pressed(Key key);
  static bool Released(Key key);

  static float Value(Axis axis);
  /// The mouse's place on the canvas.
  static Vec2 Pointer();

  /// This frame's events in order, for whoever needs touches, the wheel or typed text.
  static std::span<const InputEvent> Events();
  /// For whoever takes typing: in the next frame the keyboard's keys show only in `Events`, and steer nothing.
  static void ClaimKeyboard();

 private:
  friend class Engine;

  static void BeginFrame();
};
