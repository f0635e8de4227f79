#pragma once

#include "engine/ui/brush.h"
#include "engine/ui/graphic.h"

struct Sprite;

/// Where a partly filled image grows from. The round ones start at the top.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

/// A picture over its node's area, tinted by `color`. A drawing with slices keeps its borders at any size.
///
///     Image: {sprite: ui_disc, color: "#000000a0", fillFrom: Clockwise, fill: 0.25}
class Image final : public Graphic {
 public:
  Image() { blocks = true; }
  void Describe(Fields& fields) override;
  void Paint(const Brush& brush) const override;
  int Page() const override;

  /// Null gives a plain rectangle.
  const Sprite* sprite = nullptr;
  /// The share that shows, 0 to 1. A sliced drawing gets shorter and keeps both its ends; any other is cut.
  float fill = 1;
  FillFrom fillFrom = FillFrom::Left;
  /// Fits the drawing into the area instead of stretching it.
  bool keepAspect = false;
  /// Canvas units for each unit of a sliced drawing's borders; small in a `WorldCanvas` laid out in world units.
  float borderScale = 1;

 private:
  const Sprite& Drawing() const;
  void PaintAnew(const Brush& brush) const;

  /// Those of the brush, and the colour and the fields above.
  static constexpr std::size_t kMakings = 34;
  mutable Repeat<kMakings> repeat_;
};
