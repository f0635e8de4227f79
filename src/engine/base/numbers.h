#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

/// The bytes that the processor fetches from memory at once. A step that reads a few fields of an object waits once
/// if they share a line, and once for each line that they spread over.
inline constexpr std::size_t kCacheLine = 64;

/// Has the processor fetch the `bytes` bytes from `first`, which are no more than a line but may lie across two: their
/// first line and their last. Give `kForWriting` 1 where the step writes them.
template <int kForWriting = 0>
inline void FetchAcross(const void* first, std::size_t bytes) {
  const char* const start = static_cast<const char*>(first);
  __builtin_prefetch(start, kForWriting);
  __builtin_prefetch(start + bytes - 1, kForWriting);
}

/// Cuts toward zero. Saturates where a cast would be undefined, and gives 0 for NaN.
inline int Cut(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

/// To the nearest whole number, halves to the even neighbour.
inline int Round(double value) {
  // Inside the range of an int the processor's conversion rounds as the library does, in the same mode, without a call.
  if (std::abs(value) < INT_MAX) return _mm_cvtsd_si32(_mm_set_sd(value));
  return Cut(std::nearbyint(value));
}
// Inside the range of an int, a cut and one step are exact and far cheaper than the library's rounding.
inline int Floor(double value) {
  if (!(value > INT_MIN && value < INT_MAX)) return Cut(std::floor(value));
  const int cut = static_cast<int>(value);
  return cut - (value < cut);
}
inline int Ceil(double value) {
  if (!(value > INT_MIN && value < INT_MAX)) return Cut(std::ceil(value));
  const int cut = static_cast<int>(value);
  return cut + (value > cut);
}

/// For totals that a long run can push past the range of an int.
inline int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

/// `part / whole`, or 0 when there is no whole.
inline float Share(float part, float whole) { return whole == 0 ? 0 : part / whole; }

/// A container's size as the int that game arithmetic uses.
template <class Container>
int Count(const Container& container) {
  return static_cast<int>(std::size(container));
}
