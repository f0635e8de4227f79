/*
 * Holds the window to one shape. A drag by the user arrives through the window's signal, is
 * corrected by `WindowRules` and is then reported; full screen is polled each frame and reported
 * only when it changes. Both paths end in `resolutionChangedEvent`, whose listeners get the
 * corrected size.
 */
#include "core/window/screen_change.h"

#include "engine/assets/fields.h"
#include "engine/platform/window.h"

Vec2i WindowRules::AfterDrag(Vec2i to, DragEdge edge) const {
  const bool sideways = edge & (kMovedLeft | kMovedRight);
  const bool upright = edge & (kMovedTop | kMovedBottom);
  if (sideways) {
    // At 16:9 and the default bounds, a drag to width 1000 gives 1360 by 765.
    const int width = std::clamp(to.x, minWidthPixel, maxWidthPixel);
    return {width, Round(width / Aspect())};
  }
  if (upright) {
    const int height = std::clamp(to.y, minHeightPixel, maxHeightPixel);
    return {Round(height * Aspect()), height};
  }
  return to;
}

Vec2i WindowRules::LargestIn(Vec2i display) const {
  // A 16:9 shape on 3440 by 1440 is narrower than the display and takes its height, 2560 by 1440;
  // on 1920 by 1200 it takes the width, 1920 by 1080.
  if (Aspect() < Share(display.x, display.y)) return {Round(Aspect() * display.y), display.y};
  return {display.x, Round(display.x / Aspect())};
}

void WindowRules::Describe(Fields& fields) {
  FIELDS(aspectRatioWidth, aspectRatioHeight, minWidthPixel, minHeightPixel, maxWidthPixel, maxHeightPixel);
  fields.Check(aspectRatioWidth > 0 && aspectRatioHeight > 0, "aspectRatioWidth", "and its height must be above 0");
  fields.Check(minWidthPixel <= maxWidthPixel, "maxWidthPixel", "is below the minimum");
  fields.Check(minHeightPixel <= maxHeightPixel, "maxHeightPixel", "is below the minimum");
}

void ScreenChange::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(allowFullscreen);
  rules_.Describe(fields);
}

void ScreenChange::OnStart() {
  Window& window = Window::Current();
  window.resizedByUser.Add({this, &ScreenChange::OnResizedByUser});
  SetAspectRatio(rules_.aspectRatioWidth, rules_.aspectRatioHeight, true);
  // Read at the start, so that opening in an allowed full screen is not reported as a change on
  // the first frame.
  wasFullscreenLastFrame = window.fullScreen;
}

// The window itself fits the picture to the display in full screen, and goes back to its windowed size afterwards.
void ScreenChange::OnFrame() {
  Window& window = Window::Current();
  // Comes before the state is read, so a forbidden full screen is never reported as entered.
  if (!allowFullscreen) window.fullScreen = false;
  const bool full = window.fullScreen;
  if (std::exchange(wasFullscreenLastFrame, full) == full) return;
  resolutionChangedEvent(full ? rules_.LargestIn(window.displaySize) : window.WindowedSize(), full);
}

void ScreenChange::SetAspectRatio(float newAspectWidth, float newAspectHeight, bool apply) {
  rules_.aspectRatioWidth = newAspectWidth;
  rules_.aspectRatioHeight = newAspectHeight;
  Window& window = Window::Current();
  const int width = window.WindowedSize().x;
  // The width is kept: 1600 wide at 16:9 becomes 900 high.
  const Vec2i size{width, Round(width / rules_.Aspect())};
  if (apply && size != window.WindowedSize()) window.SetSize(size);
}

void ScreenChange::OnResizedByUser(Vec2i, Vec2i to, DragEdge edge) {
  const Vec2i size = rules_.AfterDrag(to, edge);
  if (size != to) Window::Current().SetSize(size);
  resolutionChangedEvent(size, false);
}

REGISTER_CLASS(ScreenChange);
