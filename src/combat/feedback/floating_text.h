#pragma once

#include <string_view>

#include "core/loop/updatable.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class FadeGroup;
class Text;

/// A pooled label in the world, with a fade group on its node and a text on its first child.
class CustomText : public Component, public IUpdate {
 public:
  void OnCreate() override;

 protected:
  Text* text = nullptr;
  FadeGroup* group = nullptr;
};

/// A word or number that rises and fades.
class FlowText final : public CustomText {
 public:
  /// Takes one from the pool and starts it.
  static void Show(Vec2 position, Color color, std::string_view words, float seconds = 1, float riseSpeed = 1);

  void InitText(Vec2 position, Color color, std::string_view words, float seconds, float riseSpeed);
};

/// A damage number that follows its target for a while, and then drifts up and fades.
class DmgText final : public CustomText {
 public:
  /// One from the pool.
  static DmgText* Take();

  /// Calling it again while it shows starts it over with the new number. `scale` counts only the first time.
  void InitText(int damage, Node* target, Vec2 fromTarget, bool crit, float followSeconds, float scale);
  /// Stops following: it ends where it is.
  void Detach();
  void OnUpdate(float deltaTime) override;

 private:
  Vec2 Place() const;

  Node* father = nullptr;
  /// From `father`, or without one from the origin.
  Vec2 offset = kZero;
  float txt_flow_timer = 0;
  float txt_flow_time = 0;
  bool IsActive = false;
  bool _flow = false;
};
