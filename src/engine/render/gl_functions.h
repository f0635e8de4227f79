#pragma once

#include <SDL.h>

/// An OpenGL function of the current context, or null where the driver has none.
template <class Function>
Function* FindGl(const char* name) {
  return reinterpret_cast<Function*>(SDL_GL_GetProcAddress(name));
}
