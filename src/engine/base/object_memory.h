#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Where the scene's objects live: nodes, components and the scripts' objects.
//
// A step reads a few fields of thousands of objects of a kind, one after another. From the general heap they lie
// among each other's lists and strings, spread over more small pages than the processor keeps at hand once the crowd
// is large. Here objects of one size lie side by side, in stretches of memory that the system may back with large
// pages. Nothing in the game depends on where an object lies, only on when it was
// made: the same objects made in the same order get the same places.

/// What `new` gives a class that asks for no alignment of its own.
inline constexpr std::align_val_t kUsualAlignment{__STDCPP_DEFAULT_NEW_ALIGNMENT__};

/// At least `bytes` on `alignment`, for an object of that size: a class's size is a multiple of its alignment. Safe
/// from any thread.
void* TakeObjectMemory(std::size_t bytes, std::align_val_t alignment);

/// Gives back what `TakeObjectMemory` gave, with the same `bytes` and `alignment`.
void GiveObjectMemory(void* memory, std::size_t bytes, std::align_val_t alignment);

/// Hands out what `TakeObjectMemory` does, for what a step reads of many objects that is not an object itself.
template <class T>
struct ObjectAllocator {
  using value_type = T;

  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) {}

  T* allocate(std::size_t count) { return static_cast<T*>(TakeObjectMemory(count * sizeof(T), Alignment())); }
  void deallocate(T* memory, std::size_t count) { GiveObjectMemory(memory, count * sizeof(T), Alignment()); }
  bool operator==(const ObjectAllocator&) const = default;

 private:
  static std::align_val_t Alignment() { return std::max(kUsualAlignment, std::align_val_t{alignof(T)}); }
};

/// `std::make_shared`, with the object and its count beside the objects of their size.
template <class T, class... Arguments>
std::shared_ptr<T> MakeSharedObject(Arguments&&... arguments) {
  return std::allocate_shared<T>(ObjectAllocator<T>(), std::forward<Arguments>(arguments)...);
}
