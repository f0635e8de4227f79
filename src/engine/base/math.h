#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

/// World units, x to the right and y up.
using Vec2 = glm::vec2;
using Vec2i = glm::ivec2;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vec2 kZero{0, 0};
inline constexpr Vec2 kOne{1, 1};
inline constexpr Vec2 kUp{0, 1};
inline constexpr Vec2 kDown{0, -1};
inline constexpr Vec2 kLeft{-1, 0};
inline constexpr Vec2 kRight{1, 0};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(LengthSquared(v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }

/// The unit vector, or zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
  constexpr float kShortest = 1e-5f;
  const float length = Length(v);
  return length > kShortest ? v / length : kZero;
}

/// Degrees counter-clockwise from the x axis, in [-180, 180].
inline float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

/// The unit vector `degrees` counter-clockwise from the x axis.
inline Vec2 DirectionOf(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// Turns `v` as far as the unit vector `turn` is from the x axis.
inline Vec2 Turned(Vec2 v, Vec2 turn) { return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x}; }

/// Turns `v` counter-clockwise.
inline Vec2 Rotated(Vec2 v, float degrees) { return Turned(v, DirectionOf(degrees)); }

/// The shortest turn from one angle to another, in [-180, 180].
inline float AngleBetween(float fromDegrees, float toDegrees) { return std::remainder(toDegrees - fromDegrees, 360.f); }

inline float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

/// Runs on past the ends for a `t` outside 0..1.
template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Holds `t` to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// Goes at most `step` toward `to`, never past it.
inline Vec2 MoveToward(Vec2 from, Vec2 to, float step) {
  const float distance = Distance(from, to);
  return distance <= step || distance == 0 ? to : from + (to - from) * (step / distance);
}
