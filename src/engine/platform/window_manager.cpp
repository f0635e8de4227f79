#include "engine/platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
/// The window that `holder` names under the manager's mark, or 0. A window that has gone raises an X error, which the
/// default handler would end the program for.
Window MarkedWindow(::Display* display, Window holder, Atom mark) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  XSync(display, False);
  const auto previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  const int status =
      XGetWindowProperty(display, holder, mark, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &value);
  XSync(display, False);
  XSetErrorHandler(previous);
  const Window marked =
      status == Success && value && count == 1 && format == 32 ? *reinterpret_cast<Window*>(value) : 0;
  if (value) XFree(value);
  return marked;
}
#endif

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    // A running manager marks the root window with a window of its own, which bears the same mark.
    ::Display* display = info.info.x11.display;
    const Atom mark = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window own = MarkedWindow(display, DefaultRootWindow(display), mark);
    return own != 0 && MarkedWindow(display, own, mark) == own;
  }
#endif
  return true;
}
