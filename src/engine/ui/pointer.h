#pragma once

#include <optional>

#include "engine/base/math.h"

class Node;

// The mouse's left button and the touch screen, over screen canvases. All points are canvas points.

struct PointerEvent {
  Vec2 position = kZero;
  /// For a drag, the way since the last one; for the wheel, y is its notches, positive away from the user.
  Vec2 delta = kZero;
  /// The node whose graphic was hit: the listener's own, or one below it.
  Node* target = nullptr;
};

/// A component also derives from this to hear the pointer. An event starts at the node that was hit and rises through
/// its ancestors until a listener returns true.
class PointerListener {
 public:
  virtual bool OnPointerDown(const PointerEvent&) { return false; }
  /// These two start at the node that was pressed, wherever the pointer is now. A drag that is taken cancels the click.
  virtual bool OnPointerDrag(const PointerEvent&) { return false; }
  virtual bool OnPointerUp(const PointerEvent&) { return false; }
  /// Pressed and released within the listener's branch.
  virtual bool OnPointerClick(const PointerEvent&) { return false; }
  virtual bool OnPointerWheel(const PointerEvent&) { return false; }
  /// Whenever the pointer comes to another node of the listener's branch.
  virtual void OnPointerEnter(const PointerEvent&) {}
  /// When it leaves the branch.
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PointerListener() = default;
};

/// The frontmost node whose graphic blocks the pointer at `point`, or null.
Node* UiNodeAt(Vec2 point);
/// Whether the pointer was over such a node at the start of this frame.
bool PointerOverUi();
/// Clicks whatever is at `point`, with no press or release. False if no listener took it.
bool ClickUiAt(Vec2 point);

/// The middle of the node's area.
Vec2 CanvasPointOf(const Node* node);
/// A point at which a click would reach the node; none while it is hidden, covered, clipped or off the screen.
std::optional<Vec2> ReachablePointOf(const Node* node);

/// Turns this frame's input into events. Only `Engine` calls this.
void DispatchPointer();
