#pragma once

/// Runs `shutDown` when the `Engine` goes, after its scene and in reverse order of the calls.
void AtShutdown(void (*shutDown)());

/// Destroys every service. Only `Engine` calls this.
void ShutDownServices();

/// The one T, made on first use and kept as long as the `Engine`. All mutable global state lives in services, so that a
/// new `Engine` is as good as a new process.
template <class T>
T& Service() {
  static T* instance = nullptr;
  if (!instance) [[unlikely]] {
    instance = new T;
    AtShutdown([] {
      delete instance;
      instance = nullptr;
    });
  }
  return *instance;
}
