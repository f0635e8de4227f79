#pragma once

/// Runs `shutDown` when the `Engine` goes, after its scene and in reverse order of the calls.
void AtShutdown(void (*shutDown)());

/// Destroys every service. Only `Engine` calls this.
void ShutDownServices();

namespace service_detail {

template <class T>
inline T* instance = nullptr;

/// Kept out of line, so that the check in `Service` is all that its callers carry.
template <class T>
[[gnu::noinline]] T& Make() {
  instance<T> = new T;
  AtShutdown([] {
    delete instance<T>;
    instance<T> = nullptr;
  });
  return *instance<T>;
}

}  // namespace service_detail

/// The one T, made on first use and kept as long as the `Engine`. All mutable global state lives in services, so that a
/// new `Engine` is as good as a new process.
template <class T>
T& Service() {
  T* const instance = service_detail::instance<T>;
  if (!instance) [[unlikely]]
    return service_detail::Make<T>();
  return *instance;
}

/// The one T if something has made it so far, or null.
template <class T>
T* ServiceIfMade() {
  return service_detail::instance<T>;
}
