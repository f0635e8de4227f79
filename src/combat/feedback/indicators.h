#pragma once

#include <vector>

#include "core/loop/updatable.h"
#include "engine/base/handler.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Image;

/// A pooled marker on the ground that fills up, runs its end actions (usually the attack that it warns of) and goes.
class Indicator : public Component, public IUpdate {
 public:
  void OnCreate() override;

  void AddOnEndAction(Handler<> action) { OnIndicatorEndAction.push_back(std::move(action)); }
  /// Puts it away without running its end actions.
  void Die();

  /// The part that fills.
  Image* image = nullptr;

 protected:
  void Show(Vec2 position, Vec2 scale, float seconds);
  void StartCounting();
  /// From 0 to 1, which it reaches a little before the end.
  float Fullness() const;
  void EndIfDue();

  float timer = 0;
  float time = 0;

 private:
  std::vector<Handler<>> OnIndicatorEndAction;
  int lives_ = 0;
};

class circleIndicator final : public Indicator {
 public:
  /// With a `duration` of 0 or less it stays as it is until its spawner lets it `Die`.
  void OnInitialized(float duration, Vec2 position, float scale);
  void FollowTransform(Node* target, float seconds);
  void OnUpdate(float deltaTime) override;
  void OnDisable() override { time = 0; }

 private:
  Node* followTr = nullptr;
  float followTimer = 0;
};

class rectIndicator final : public Indicator {
 public:
  /// It lies along `direction`, and fills along it or, if `horizontal`, across.
  void OnInitialized(float width, float length, float duration, Vec2 center, Vec2 direction, bool horizontal);
  /// Keeps turning it the way from `from` to the target; it does not move.
  void Follow(Vec2 from, Node* target);
  void OnUpdate(float deltaTime) override;
  void OnFixedUpdate(float deltaTime) override;

  Vec2 Dir = kZero;

 private:
  Node* followTr = nullptr;
  Vec2 followStartPos = kZero;
};
