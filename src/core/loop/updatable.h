#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/numbers.h"
#include "engine/scene/component.h"

/// A component also derives from this to be stepped by the update loop; see `StartUpdating`.
class IUpdate {
 public:
  /// Both get the step's length in seconds, already multiplied by `TimeScale`. A hook left as it is here is called
  /// once after each registration, and then skipped.
  virtual void OnUpdate(float /*deltaTime*/) { idleHooks_ |= kIdleUpdate; }
  virtual void OnFixedUpdate(float /*deltaTime*/) { idleHooks_ |= kIdleFixedUpdate; }

  /// Registering sets it back to 1.
  float TimeScale = 1;

 protected:
  ~IUpdate() = default;

 private:
  friend class UpdateLists;

  static constexpr unsigned char kIdleUpdate = 1, kIdleFixedUpdate = 2;

  /// The hooks that have shown that they do nothing.
  unsigned char idleHooks_ = 0;
  // Where the lists last put it, so that removal needs no search.
  int slot_ = 0;
  int listings_ = 0;
  int epoch_ = -1;
};

/// The two walks of the update loop.
enum class StepHook { Update, FixedUpdate };

/// The bytes from `first` to the end of `last`, for a class's `StepFields()`.
template <class First, class Last>
std::span<const std::byte> FieldsFrom(const First& first, const Last& last) {
  return {reinterpret_cast<const std::byte*>(&first), reinterpret_cast<const std::byte*>(&last + 1)};
}

/// Has the processor fetch every cache line that the bytes touch.
///
/// The lines are stepped through as pointers into the bytes: the compiler takes a loop that fetches from addresses
/// made out of plain numbers for one without effects, and drops it.
inline void FetchLines(std::span<const std::byte> bytes) {
  const std::byte* const end = bytes.data() + bytes.size();
  const std::byte* line = bytes.data() - reinterpret_cast<std::uintptr_t>(bytes.data()) % kCacheLine;
  for (; line < end; line += kCacheLine) __builtin_prefetch(line);
}

/// Any pointer to a component that is an `IUpdate` converts to this. The walk fetches what a step reads ahead of it:
/// - A class whose steps read fields far from the start of the object names them with `StepFields()`, which returns
///   them as bytes (see `FieldsFrom`); keep them together.
/// - A class whose steps reach other objects through pointers fetches those in `FetchBehind(StepHook, int hop) const`.
///   Hop 1 comes once the object and its step fields are at hand, and hop 2 once what hop 1 fetched is at hand too, so
///   each hop may read what the one before fetched, and should only fetch, never change anything.
struct Updatable {
  /// What `FetchBehind` becomes.
  using Fetch = void (*)(const Component* object, StepHook hook, int hop);

  template <class T>
  Updatable(T* object) : steps(object), component(object), fetchBehind(FetchBehindOf<T>()) {
    if constexpr (requires { object->StepFields(); }) {
      const std::span<const std::byte> fields = object->StepFields();
      stepFields = fields.data();
      stepLines = static_cast<unsigned char>(Lines(fields));
    }
  }

  IUpdate* steps;
  const Component* component;
  /// Null when the class names none.
  const void* stepFields = nullptr;
  /// Null when the class has nothing to fetch behind.
  Fetch fetchBehind;
  /// The cache lines that the step fields touch.
  unsigned char stepLines = 0;
  /// The hooks to skip, once the object has shown that they do nothing, so that the walk need not touch it.
  unsigned char skips = 0;

 private:
  static std::size_t Lines(std::span<const std::byte> bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data()) / kCacheLine;
    return bytes.empty() ? 0
                         : (reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size() - 1) / kCacheLine) - first + 1;
  }

  template <class T>
  static Fetch FetchBehindOf() {
    if constexpr (requires(const T* object) { object->FetchBehind(StepHook::Update, 1); }) {
      return [](const Component* object, StepHook hook, int hop) {
        static_cast<const T*>(object)->FetchBehind(hook, hop);
      };
    } else {
      return nullptr;
    }
  }
};

/// `ObjectUpdateMgr::AddObj` and `RemoveObj`, which do nothing while there is no loop. Keep the tag in a constant.
void StartUpdating(Name tag, Updatable object);
void StopUpdating(Name tag, IUpdate* object);
