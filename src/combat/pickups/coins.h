#pragma once

#include "combat/pickups/collectable.h"

class Coin : public Collectable {
 public:
  int Level = 0;
  /// Seconds for which it lies on the ground.
  float Duration = 0;

 protected:
  /// Starts a life in which it cannot be taken until it has landed.
  void Launch();
  void Land();
  void SpinAndHome(float speed, float deltaTime);
  void Pay(int coins);

  /// It has landed.
  bool active = false;

 private:
  /// About the vertical axis.
  void SetSpin(float degrees);

  float spin_ = 0;
};

/// The coin that enemies drop. Set its points, `Duration` and worth (`SetValue`), then activate it.
class Collect_Coin final : public Coin {
 public:
  void OnEnable() override;
  void OnUpdate(float deltaTime) override;
  void OnCollect() override { Pay(Value()); }

  /// The hop's ends and control point.
  Vec2 StartPos = kZero, EndPos = kZero, CenterPos = kZero;

 private:
  float timer = 0;
};

/// A coin that slides to its place and is worth 1, 5 or 25 by its level.
class LineCoin final : public Coin {
 public:
  void Init(int level, Vec2 from, Vec2 to, float seconds, float lifetime);
  void OnUpdate(float deltaTime) override;
  void OnCollect() override;
};
