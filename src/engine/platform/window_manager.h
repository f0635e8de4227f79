#pragma once

struct SDL_Window;

/// Whether something looks after the windows on `window`'s display and answers a request for full screen. Only a bare
/// X server, with no window manager running, has none: there a window covers the display by its own size and place.
bool HasWindowManager(SDL_Window* window);
