#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/rect.h"
#include "engine/render/renderer.h"

class Box;
class FadeGroup;
class Graphic;
struct Brush;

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

 private:
  /// A node of the branch with what the walk asks of it. Hundreds of labels are drawn each frame, and finding their
  /// parts anew each time costs more than drawing their letters.
  struct Part {
    const Node* node = nullptr;
    const FadeGroup* group = nullptr;
    const Graphic* graphic = nullptr;
    const Box* box = nullptr;
    /// The node's `Shape` when its parts were found.
    std::uint32_t shape = 0;
    /// Past the last of its branch in `parts_`.
    int end = 0;
  };

  /// The branch in the order in which it is drawn, leaving out those on canvases of their own, found anew when the
  /// shape of a node in it changed. A node is checked after the one above it, which would have changed before it could
  /// go.
  std::span<const Part> Parts() const;
  void Find(const Node* at) const;
  /// Draws the part at `index` and its branch, as the walk of a canvas does.
  void PaintPart(int index, Brush& brush) const;

  /// A label's few parts are kept in the canvas itself, which culling has just read, and a larger branch's in `found_`.
  static constexpr std::size_t kPartsWithin = 2;
  mutable std::array<Part, kPartsWithin> within_;
  mutable std::vector<Part> found_;
  mutable std::span<const Part> parts_;
  /// The node's area when it has no `Box`, which then stays as it is.
  mutable Rect area_;
  /// The first graphic on the node or below it, found on the way if no branch was left out before it.
  mutable const Graphic* firstGraphic_ = nullptr;
  mutable bool firstFound_ = false;
};
