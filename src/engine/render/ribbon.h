#pragma once

#include <span>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/render/renderer.h"

/// What lines and trails share: a smooth-edged band along a row of points. Its default layer is that of the effects.
class Ribbon : public Renderer {
 public:
  Ribbon();

  void Describe(Fields& fields) override;
  int Page() const override { return sprite ? sprite->page : -1; }

  /// In world units, whatever the node's scale. Content may write `width` for both.
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidths(float start, float end);
  void SetWidth(float width) { SetWidths(width, width); }
  /// The width of a halo of added light, as a multiple of the band's; 0 for none.
  float Glow() const { return glow_; }
  void SetGlow(float glow);
  void SetColor(Color color) { startColor = endColor = color; }

  /// Content may write `color` for both.
  Color startColor;
  Color endColor;
  /// The width of a white-hot middle, as a share of the band's; 0 for none.
  float core = 0;
  /// Adds light to what is behind it.
  bool additive = false;
  /// Stretched along the band, its left edge at the start. Null for plain colour.
  const Sprite* sprite = nullptr;

 protected:
  /// A point in the world, and how far from the start (0) to the end (1) it counts as being.
  struct Knot {
    Vec2 position;
    float along;
  };

  void DrawBand(DrawList& list, std::span<const Knot> knots) const;
  /// An empty list to gather a band's knots in, kept between bands to save allocating. Valid until the next call.
  static std::vector<Knot>& EmptyKnots();
  /// How far the band and its halo reach from the points.
  float Reach() const;

 private:
  // These three bound the band, so a change goes through a setter that tells the stage.
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  float glow_ = 0;
};
