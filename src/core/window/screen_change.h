#pragma once

#include "core/singletons.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/platform/window.h"

/// The shape and the bounds that a dragged window keeps, in pixels.
struct WindowRules {
  void Describe(Fields& fields);

  /// Where a drag by those sides ends. The axis that was dragged is held to its bounds and the other follows it, even
  /// out of its own; in a corner's drag the width leads, even if only the height changed.
  Vec2i AfterDrag(Vec2i to, DragEdge edge) const;
  /// The largest size of this shape that fits the display.
  Vec2i LargestIn(Vec2i display) const;
  float Aspect() const { return aspectRatioWidth / aspectRatioHeight; }

  float aspectRatioWidth = 16;
  float aspectRatioHeight = 9;
  int minWidthPixel = 1360;
  int minHeightPixel = 510;
  int maxWidthPixel = 3840;
  int maxHeightPixel = 2160;
};

/// Corrects the window once after each drag by the user. Sizes that the game asks for are left alone.
class ScreenChange final : public SingletonMono<ScreenChange> {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnFrame() override;

  /// With `apply`, the window's height follows its width at once.
  void SetAspectRatio(float newAspectWidth, float newAspectHeight, bool apply);

  /// The picture's size, and whether it is in full screen.
  Signal<Vec2i, bool> resolutionChangedEvent;

 private:
  void OnResizedByUser(Vec2i from, Vec2i to, DragEdge edge);

  WindowRules rules_;
  bool allowFullscreen = true;
  bool wasFullscreenLastFrame = false;
};
