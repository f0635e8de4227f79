/*
 * Finds OpenGL functions by name through SDL, for the current context.
 */
#include "engine/render/gl_functions.h"

#include <SDL.h>

void* GlFunctionAddress(const char* name) { return SDL_GL_GetProcAddress(name); }
