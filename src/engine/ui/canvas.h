#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/brush.h"

/// The root of an interface on the screen. Its node sits in the middle of the screen, so the world positions of the
/// nodes below it are canvas points: (0, 0) at the bottom left, (1920, 1080) at the top right. Children are drawn over
/// their parents and later siblings over earlier ones. A `SpriteRenderer` below it is drawn in the panel, its world
/// units counting as canvas units.
///
/// On a node that has a `Box` it stays where it is, and only lifts that branch of another canvas to its own `order`,
/// out of any clipping: for lists that drop down, and tooltips.
class Canvas final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The running ones, from back to front.
  static const std::vector<Canvas*>& All();
  /// Draws its node and its active descendants, apart from those on canvases of their own.
  void Paint(DrawList& list) const;

 private:
  Branch branch_;
  /// Higher is in front; among equals, the one that was shown last.
  int order = 0;
};

/// Fades its node and all below it.
class FadeGroup final : public Component {
 public:
  void Describe(Fields& fields) override;

  float alpha = 1;
  /// False lets the pointer through the whole branch.
  bool blocks = true;
};

/// Hides whatever below its node lies outside the node's area, from the eye and from the pointer. Screen only.
class Clipper final : public Component {};
