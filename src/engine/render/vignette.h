#pragma once

#include <span>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

/// Shades the edges of an area centred on the node, most at its corners, as an oval gradient into `color`. Over a
/// ground that hides the background, the stage lays it into the ground's own light instead of drawing it.
class Vignette final : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) const override;
  DrawnArea Bounds() const override;

  /// How much of `color` covers that point of the canvas, from 0 to `color.a`.
  float ShareAt(const View& view, Vec2 canvasPoint) const;
  /// Fades points drawn before it as it would by being drawn over them. The points of an opaque picture let the
  /// list's background show through them instead of being covered with `color`: see `DrawList::veiled`.
  void Veil(const View& view, std::span<DrawList::Point> points, bool letsBackgroundThrough) const;

  /// In world units, whatever the node's scale.
  Vec2 size = kOne;
  /// The shade's colour, and with its alpha the strongest cover, reached at `radius`.
  Color color = kBlack;
  /// Of the oval at which the shade is strongest, in shares of `size` from the centre.
  float radius = 1;
  /// The share of `radius` within which there is no shade.
  float from = 0;

 private:
  Rect Area() const;
};
