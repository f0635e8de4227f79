#pragma once

#include <string>

#include "core/singletons.h"
#include "engine/base/ordered_map.h"
#include "engine/input/input.h"

struct KeyBinds {
  Key KeyCode = Key::None;
  /// The action's name.
  std::string KeyValue;
};

/// Turns the action keys into global events, and the axes or the touch stick into one direction of movement.
class InputMgr final : public SingletonMono<InputMgr> {
 public:
  void Init() override;
  void OnFrame() override;

  /// A unit vector. With nothing held, the direction of the frame before the last one that had any.
  Vec2 MoveDir() const { return input ? inputDir : lastInput; }
  bool FlipX() const { return MoveDir().x < 0; }
  bool IsInputDir() const { return input; }
  Vec2 UnNormalizedMoveDir() const { return unNormalizedMoveDir; }

  /// Binds "storeKey", "settingKey" or "skillKey" to another key. A key that is in use is refused.
  void BingKey(const std::string& enums, Key codes);
  void ResetKey();

  /// Nothing is read while it is false.
  bool Active = false;

 private:
  void ReadMovement();
  void ForgetMovement();

  OrderedMap<std::string, Key> KeyCodeDics;
  bool input = false;
  /// Only the direction before the latest starts to the left: a first tap of a single frame leaves none behind. Each
  /// scene starts afresh.
  Vec2 inputDir = kZero;
  Vec2 lastInput = kLeft;
  Vec2 unNormalizedMoveDir = kZero;
};
