/*
 * Advances a 64-bit state with each draw and scrambles the old state into 32 bits, from which
 * every integer, float and vector is made.
 */
#include "engine/base/random.h"

// A permuted congruential generator. The standard distributions differ between libraries, so the draws are ours too.

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005u + 1442695040888963407u;
  const auto mixed = static_cast<std::uint32_t>((old >> 18 ^ old) >> 27);
  const auto turn = static_cast<int>(old >> 59);
  return mixed >> turn | mixed << (-turn & 31);
}

int Random::Int(int low, int high) {
  const std::int64_t span = std::int64_t{high} - low;
  // Keeps the top half of a 64-bit product, so the step stays below the span: a span of 6 and a
  // draw of 2^31 give 3.
  const auto step = static_cast<std::int64_t>(Next() * static_cast<std::uint64_t>(std::abs(span)) >> 32);
  return static_cast<int>(span < 0 ? low - step : low + step);
}

float Random::Float(float low, float high) {
  constexpr std::uint32_t kSteps = (1 << 24) - 1;
  return LerpUnclamped(low, high, static_cast<float>(Next() & kSteps) / kSteps);
}

Vec2 Random::Direction() { return DirectionOf(Float(0, 360)); }

Vec2 Random::InUnitCircle() {
  const Vec2 direction = Direction();
  // The square root spreads points evenly by area; without it they would crowd the centre.
  return direction * std::sqrt(Float(0, 1));
}
