#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/anchor.h"

/// Gives a node of the interface its area. A node without one shares its parent's area.
///
///     Close: {position: [-20, -20], Box: {size: 64, anchor: TopRight}}
///     Title: {Box: {size: [0, 80], anchor: Top, stretch: X, margin: 24}}
///
/// In content, the node's `position` counts from the anchor. After that the node is moved like any other, or by
/// `SetOffset`. It follows its anchor when the parent is resized; re-parenting leaves its position to `SetParent`.
class Box final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// In the node's own space. `AreaIn` saves looking up the parent's area; it is laid into the walk down the
  /// interface, which then keeps the area in registers.
  Rect Area() const;
  Rect AreaIn(const Rect& parent) const {
    const Vec2 whole = size + Inside(parent, margin).Size() * MaskOf(stretch);
    return {-whole * ShareOf(pivot), whole * (kOne - ShareOf(pivot))};
  }
  Vec2 Size() const;
  /// A stretched axis keeps following the parent, at the new difference from it.
  void SetSize(Vec2 value);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }

  /// The anchored position: from the anchor to the node, in the parent's space.
  Vec2 Offset() const;
  void SetOffset(Vec2 offset);

 private:
  Vec2 AnchorIn(const Rect& parent) const;
  void InvalidateLayout() const;
  /// Passes a change of the node's area down its branch.
  static void Reflow(Node* node, const Rect& before);

  /// Along a stretched axis, content's value is not used: there it holds the difference from the parent.
  Vec2 size{100, 100};
  /// The point of the parent's area that it hangs from.
  Anchor anchor = Anchor::Center;
  /// Its own point that sits on the node, about which it turns and scales. By default the same as `anchor`.
  Anchor pivot = Anchor::Center;
  /// The axes on which it is as long as its parent, less the `margin`.
  Axes stretch = Axes::None;
  /// Taken off the parent's area before anchoring and stretching.
  Insets margin;
};

/// The area of any node, in its own space: its `Box`'s, or the screen for a `Canvas`, or else its parent's.
Rect AreaOf(const Node* node);
/// The same for a walk down the tree, which knows the parent's.
Rect AreaOf(const Node* node, const Rect& parentArea);

/// The upright rectangle around an area of the node's own space, in the world or on the canvas.
inline Rect BoundsOf(const Node* node, const Rect& area) {
  const Transform& at = node->World();
  const Vec2 half = area.Size() * at.scale / 2.f;
  const Vec2 across = at.right * half.x;
  const Vec2 up = node->Up() * half.y;
  return Rect::Around(at.ToWorld(area.Centre()),
                      {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
}

/// For components that arrange something inside their node's area.
class ResizeListener {
 public:
  virtual void OnResized() = 0;

 protected:
  ~ResizeListener() = default;
};
