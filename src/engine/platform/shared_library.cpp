#include "engine/platform/shared_library.h"

#include <dlfcn.h>

#include "engine/base/log.h"

std::optional<SharedLibrary> SharedLibrary::Load(const std::filesystem::path& file) {
  // A bare file name would be looked for among the system's libraries.
  void* handle = dlopen(("." / file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) return SharedLibrary(handle);
  LogWarning("cannot load {0}", dlerror());
  return std::nullopt;
}

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }
