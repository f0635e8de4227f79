#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/brush.h"

/// The root of images and texts in the world: damage numbers, health bars, warnings. The pointer ignores them. Its
/// units are world units times the node's scale, and its area is its `Box`, or else a point. Its default layer is
/// "Labels".
///
///     Number: {scale: 0.02, WorldCanvas: {}, children: {Label: {Text: {size: 24, outline: true}}}}
class WorldCanvas final : public Renderer {
 public:
  WorldCanvas();

  void Draw(DrawList& list) const override;
  /// False while the fade group on its node hides it, as a number that has faded out and waits to be shown again does:
  /// it then draws nothing, and is neither sorted nor walked.
  bool Near(const Rect& area) const override;
  int Page() const override;
  void PrefetchParts() const override { branch_.Prefetch(); }

 private:
  Branch branch_;
};
