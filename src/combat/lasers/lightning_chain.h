#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class LineRenderer;

/// A pooled bolt that flashes between two points. It does no damage.
class LightningChain final : public Component {
 public:
  /// Takes the shared bolt from the pool and starts it.
  static void Show(Vec2 from, Vec2 to);

  void OnCreate() override;
  void OnFrame() override;

  /// Set the two points first.
  void Init();
  void Die();

  Vec2 startPoint = kZero, endPoint = kZero;

 private:
  static constexpr int kMostSegments = 30;

  LineRenderer* lineRenderer = nullptr;
  /// How far each bend lies to the side, and along the way.
  std::array<float, kMostSegments> leftoffs{}, upoffs{};
  float duration = 0;
};
