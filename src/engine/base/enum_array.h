#pragma once

#include <array>
#include <cstddef>

/// One T for each of an enum's first N values. Content writes it as a map from the values' names; the rest stay as they
/// are.
template <class E, class T, std::size_t N>
struct EnumArray : std::array<T, N> {
  constexpr EnumArray() : std::array<T, N>{} {}

  using std::array<T, N>::operator[];
  constexpr T& operator[](E key) { return (*this)[static_cast<std::size_t>(key)]; }
  constexpr const T& operator[](E key) const { return (*this)[static_cast<std::size_t>(key)]; }
};
