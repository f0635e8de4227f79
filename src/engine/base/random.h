#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/base/numbers.h"
#include "engine/base/service.h"

/// A small generator whose sequence is the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  /// Changes with every draw, so it tells whether two runs have parted.
  std::uint64_t State() const { return state_; }

  /// In [low, high); `low` when the two are equal. With the bounds reversed, in (high, low].
  int Int(int low, int high);
  /// Between the bounds, both included.
  float Float(float low, float high);
  Vec2 Direction();
  Vec2 InUnitCircle();

 private:
  std::uint32_t Next();

  std::uint64_t state_ = 0;
};

/// The generator of the game's rules. What only decorates, such as particles, must draw from one of its own.
inline Random& GameRandom() { return Service<Random>(); }

inline int RandomInt(int low, int high) { return GameRandom().Int(low, high); }
inline float RandomFloat(float low, float high) { return GameRandom().Float(low, high); }

/// One element of a container that is not empty.
template <class Container>
decltype(auto) RandomOf(Container& container) {
  return container[RandomInt(0, Count(container))];
}
