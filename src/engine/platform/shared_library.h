#pragma once

#include <filesystem>
#include <optional>

/// Code loaded at run time. It stays loaded as long as the process, since the classes that it registers and the objects
/// made from them point into it.
class SharedLibrary {
 public:
  /// Runs its static initialisers. Nothing, with a warning, when the file cannot be loaded.
  static std::optional<SharedLibrary> Load(const std::filesystem::path& file);

  /// An `extern "C"` function, or null: `library->Find<void()>("Start")`.
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Symbol(const char* name) const;

  void* handle_ = nullptr;
};
