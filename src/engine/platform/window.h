#pragma once

#include <utility>

#include "engine/base/rect.h"
#include "engine/base/service.h"
#include "engine/base/signal.h"

/// Which sides of the window a drag moved, as a bitmask of `kMoved…`.
using DragEdge = int;
constexpr DragEdge kMovedLeft = 1, kMovedRight = 2, kMovedTop = 4, kMovedBottom = 8;
/// The sides that a change of size moved, given how far the window's top left corner went.
DragEdge EdgeOfDrag(Vec2i from, Vec2i to, Vec2i cornerMoved);

/// The largest 16:9 area in the middle of a window of that size, in whole pixels. It shows the canvas.
Rect PictureIn(Vec2i windowSize);

/// The game's window as the scripts see it; sizes are those of the drawable area, in pixels. A `Display` carries the
/// wishes out once a frame. Without one, every wish is simply granted.
class Window {
 public:
  static Window& Current() { return Service<Window>(); }

  /// The display's size while in full screen.
  Vec2i Size() const { return fullScreen ? displaySize : windowedSize_; }
  /// The size that it has, or will have again, outside full screen.
  Vec2i WindowedSize() const { return windowedSize_; }
  /// Asks for a windowed size. It never raises `resizedByUser`, even if the window manager grants another.
  void SetSize(Vec2i size);

  /// From window pixels, counted from the top left, to a screen point (see `kCanvas`).
  Vec2 ToCanvas(Vec2 pixel) const;

  /// For the `Display`, or a test in its place: the window now has this size.
  void ReportSize(Vec2i size, bool byUser, DragEdge edge = 0);
  /// For the `Display`: whether `SetSize` was called since it last asked.
  bool TakeSizeRequest() { return std::exchange(sizeRequested_, false); }

  bool fullScreen = false;
  /// Frames a second; 0 follows the display's vertical sync.
  int frameCap = 0;
  /// Of the display that the window is on.
  Vec2i displaySize{1920, 1080};

  /// The user has finished dragging the window from the first size to the second, by those sides.
  Signal<Vec2i, Vec2i, DragEdge> resizedByUser;

 private:
  Vec2i windowedSize_{1280, 720};
  bool sizeRequested_ = false;
};
