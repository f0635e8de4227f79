#pragma once

#include <vector>

#include "engine/ui/box.h"

/// Places its node's active children that have a `Box`, in order, at their own sizes and ignoring their scale. It acts
/// at the end of any frame in which they or its own size changed, and otherwise leaves them alone.
class Layout : public Component, public ResizeListener {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override { Invalidate(); }
  void OnChildrenChanged() override { Invalidate(); }
  void OnResized() override { Invalidate(); }

  /// Call it after changing a field.
  void Invalidate();

  Insets padding;
  /// Between neighbours: `[x, y]` or one number.
  Vec2 spacing = kZero;
  /// Where the children go when there is room to spare.
  Anchor align = Anchor::TopLeft;
  /// The axes on which its own `Box` takes the size of the children and the padding.
  Axes fit = Axes::None;

 protected:
  /// Sets the children's sizes, if it decides them, and gives the room that they need together.
  virtual Vec2 Measure(const std::vector<Box*>& items) = 0;
  /// `block` has the measured size.
  virtual void Place(const std::vector<Box*>& items, const Rect& block) = 0;

 private:
  friend void UpdateLayouts();

  void Arrange();

  bool waiting_ = false;
};

/// From left to right.
class RowLayout final : public Layout {
  Vec2 Measure(const std::vector<Box*>& items) override;
  void Place(const std::vector<Box*>& items, const Rect& block) override;
};

/// From top to bottom. A child that should be as wide as the column says `stretch: X`, with the
/// side padding as its `margin`.
class ColumnLayout final : public Layout {
  Vec2 Measure(const std::vector<Box*>& items) override;
  void Place(const std::vector<Box*>& items, const Rect& block) override;
};

/// Row after row of equal cells.
class GridLayout final : public Layout {
 public:
  void Describe(Fields& fields) override;

  /// Every child is given this size.
  Vec2 cell{100, 100};
  /// 0 is as many as fit.
  int columns = 0;

 private:
  Vec2 Measure(const std::vector<Box*>& items) override;
  void Place(const std::vector<Box*>& items, const Rect& block) override;
  int ColumnCount() const;
};

/// Lets the layouts that are waiting act now, for a script that needs their result within the frame.
void UpdateLayouts();
