#pragma once

/// The address of an OpenGL function of the current context, or null where the driver has none.
void* GlFunctionAddress(const char* name);

/// An OpenGL function of the current context, or null where the driver has none.
template <class Function>
Function* FindGl(const char* name) {
  return reinterpret_cast<Function*>(GlFunctionAddress(name));
}
