#pragma once

#include <cstddef>
#include <new>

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
