#pragma once

#include "engine/ui/box.h"
#include "engine/ui/pointer.h"

/// Moves `content` behind its parent, which has a `Clipper`, by wheel and by dragging. It never shows more than the
/// content's ends; content that fits rests at the top left.
class ScrollView final : public Component, public PointerListener {
 public:
  void Describe(Fields& fields) override;
  void OnAfterFrame() override;
  bool OnPointerDrag(const PointerEvent& event) override;
  bool OnPointerWheel(const PointerEvent& event) override;

  void ScrollToStart();
  /// Scrolls just far enough to show a node of the content.
  void Reveal(const Node* item);

  Box* content = nullptr;

 private:
  /// The content's area, in its parent's space.
  Rect ContentArea() const;
  /// How far the content can travel.
  Vec2 Slack() const;
  /// From the window's top left corner to the content's.
  Vec2 Scrolled() const;
  /// False when there is nothing to scroll.
  bool ScrollBy(Vec2 way);
  void PlaceThumb();

  Axes axes = Axes::Y;
  /// Optional. Shows the vertical position along its parent, a track that is hidden while everything fits.
  Box* thumb = nullptr;
};
