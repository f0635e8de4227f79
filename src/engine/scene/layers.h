#pragma once

#include <cstdint>

inline constexpr int kLayerCount = 32;

/// A set of physics layers. Content writes it as a layer's name or a list of names.
struct LayerMask {
  std::uint32_t bits = 0;

  template <class... Layers>
  static constexpr LayerMask Of(Layers... layers) {
    return {((std::uint32_t{1} << layers) | ... | 0u)};
  }
  static constexpr LayerMask All() { return {~std::uint32_t{0}}; }

  constexpr bool Has(int layer) const { return bits >> layer & 1; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  bool operator==(const LayerMask&) const = default;
};
