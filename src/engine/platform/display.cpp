#include "engine/platform/display.h"

#include <SDL.h>

#include <thread>

#include "engine/engine.h"
#include "engine/input/device_input.h"
#include "engine/platform/termination.h"
#include "engine/platform/window.h"
#include "engine/platform/window_manager.h"
#include "engine/render/stage.h"

namespace {

using namespace std::chrono_literals;
using RealClock = std::chrono::steady_clock;

/// Nothing says who changed a window's size, so a change this soon after the game asked for one is taken as the answer.
constexpr auto kAnswerTime = 700ms;
/// Nor does anything say when a drag has ended, so it has once the size has rested this long.
constexpr auto kRestTime = 300ms;
/// Vertical sync does not hold back a hidden window, or any with some drivers. A cap just above it then does.
constexpr double kSyncHeadroom = 1.1;

/// Full screen is only a request to the window manager. Where there is none, nothing answers it: SDL waits a tenth of a
/// second for the answer, and would then go on to draw a picture of the display's size into the small window. There the
/// window covers the display itself. Where there is one, it answers at once; but resizing the window first, as well,
/// would make SDL wait out the manager's answer to that too.
void CoverDisplay(SDL_Window* window) {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
}

}  // namespace

Display::Display(const std::string& title, const std::vector<std::string>& firstPages)
    : painter_(Painter::Target::Screen, title, Window::Current().WindowedSize(), firstPages),
      seenSize_(Window::Current().WindowedSize()),
      askedAt_(RealClock::now()) {
  // At once, so that the first picture has the size that it is shown at: the switch takes a while, and the window's
  // first frame, which has nothing to show yet, then has its new size.
  GrantWishes(askedAt_);
}

void Display::Run(Engine& engine) {
  DeviceInput input([](Vec2 pixel) { return Window::Current().ToCanvas(pixel); });
  // Held except while a frame is painted or awaited, when a request to terminate may save the game and end it at once.
  std::unique_lock updating(updating_);
  CatchTermination(updating_, [&engine] { engine.Quit(); });
  const auto unlocked = [&updating](const auto& step) {
    updating.unlock();
    step();
    updating.lock();
  };

  Time last = nextFrame_ = RealClock::now();
  while (!engine.Quitting()) {
    if (input.Pump().closeRequested) return engine.Quit();
    const Time now = RealClock::now();
    GrantWishes(now);
    ReportChanges(now);
    engine.Frame(std::chrono::duration<float>(now - std::exchange(last, now)).count(),
                 [&] { unlocked([this] { Show(); }); });
    unlocked([this] { WaitForNextFrame(); });
  }
}

void Display::Show() {
  list_.pixelsPerCanvasUnit = PictureIn(Window::Current().Size()).Size().y / kCanvasSize.y;
  Stage::Current().Draw(list_);
  painter_.Paint(list_);
  painter_.Present();
  painter_.FollowScene();
}

void Display::GrantWishes(Time now) {
  Window& window = Window::Current();
  SDL_Window* native = painter_.NativeWindow();
  if (window.frameCap != frameCap_) {
    frameCap_ = window.frameCap;
    painter_.SetVerticalSync(frameCap_ <= 0);
  }

  const bool switched = std::exchange(fullScreen_, window.fullScreen) != window.fullScreen;
  if (switched && fullScreen_ && !HasWindowManager(native)) {
    CoverDisplay(native);
  } else if (switched) {
    SDL_SetWindowFullscreen(native, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  if (!window.TakeSizeRequest() && !switched) return;
  askedAt_ = now;
  if (fullScreen_) return;
  SDL_SetWindowSize(native, window.WindowedSize().x, window.WindowedSize().y);
  const int centre = SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(0, SDL_GetWindowDisplayIndex(native)));
  if (switched) SDL_SetWindowPosition(native, centre, centre);
}

void Display::ReportChanges(Time now) {
  Window& window = Window::Current();
  SDL_Window* native = painter_.NativeWindow();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(native), &mode) == 0) {
    window.displaySize = {mode.w, mode.h};
    if (mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
  }

  Vec2i size{0, 0}, corner{0, 0};
  SDL_GetWindowSize(native, &size.x, &size.y);
  SDL_GetWindowPosition(native, &corner.x, &corner.y);
  if (size != std::exchange(seenSize_, size)) resizedAt_ = now;
  if (fullScreen_) {
    window.displaySize = size;
  } else if (size == window.WindowedSize()) {
    restCorner_ = corner;
  } else if (now - std::max(resizedAt_, askedAt_) > kRestTime) {
    const bool maximised = SDL_GetWindowFlags(native) & SDL_WINDOW_MAXIMIZED;
    const DragEdge edge = EdgeOfDrag(window.WindowedSize(), size, corner - restCorner_);
    window.ReportSize(size, !maximised && resizedAt_ - askedAt_ > kAnswerTime, edge);
  }
}

void Display::WaitForNextFrame() {
  const std::chrono::duration<double> period(1 / (frameCap_ > 0 ? frameCap_ : refreshRate_ * kSyncHeadroom));
  nextFrame_ = std::max(nextFrame_ + std::chrono::duration_cast<RealClock::duration>(period), RealClock::now());
  std::this_thread::sleep_until(nextFrame_);
}
