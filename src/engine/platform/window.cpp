/*
 * Fits the canvas into the window, converts window pixels to canvas points and tells the user's
 * size changes from the others.
 */
#include "engine/platform/window.h"

#include "engine/render/draw_list.h"

Rect PictureIn(Vec2i windowSize) {
  const float zoom = std::min(windowSize.x / kCanvasSize.x, windowSize.y / kCanvasSize.y);
  // A window of 1280x800 gives a picture of 1280x720 with its corner at (0, 40). The floor of 1
  // keeps `ToCanvas` from dividing by zero.
  const Vec2i size{std::max(1, Round(kCanvasSize.x * zoom)), std::max(1, Round(kCanvasSize.y * zoom))};
  const Vec2i corner = (windowSize - size) / 2;
  return {corner, corner + size};
}

void Window::SetSize(Vec2i size) {
  windowedSize_ = size;
  sizeRequested_ = true;
}

Vec2 Window::ToCanvas(Vec2 pixel) const {
  const Rect picture = PictureIn(Size());
  return Vec2(pixel.x - picture.min.x, picture.max.y - pixel.y) * kCanvasSize / picture.Size();
}

void Window::ReportSize(Vec2i size, bool byUser, DragEdge edge) {
  const Vec2i before = std::exchange(windowedSize_, size);
  if (byUser && size != before) resizedByUser(before, size, edge);
}

DragEdge EdgeOfDrag(Vec2i from, Vec2i to, Vec2i cornerMoved) {
  DragEdge edge = 0;
  // Growing from 800 to 900 wide while the corner moves by -100 means that the left side was
  // dragged.
  if (to.x != from.x) edge |= cornerMoved.x != 0 ? kMovedLeft : kMovedRight;
  if (to.y != from.y) edge |= cornerMoved.y != 0 ? kMovedTop : kMovedBottom;
  return edge;
}
