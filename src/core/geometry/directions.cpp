/*
 * Turns degrees into direction vectors and back. Clockwise turns go through RotateAround, which
 * negates the angle for the engine's Rotated, and angles are read back through GetAngle. The
 * spread helpers put an index through that same turn, so a caller runs it from 0 to maxCount - 1.
 */
#include "core/geometry/directions.h"

#include "engine/base/random.h"
#include "engine/scene/node.h"

namespace StaticFunc {
namespace {

/// How many gaps from the middle of a row its `index`-th member lies: 0, 1, -1, 2... or 0.5, -0.5, 1.5...
float GapsFromMiddle(int index, int count) {
  const bool oddIndex = index % 2 != 0;
  // An even row has no middle member, so places start half a gap out: indices 0 to 3 give 0.5,
  // -0.5, 1.5 and -1.5.
  if (count % 2 == 0) return (oddIndex ? -1 : 1) * (0.5f + index / 2);
  return index == 0 ? 0 : (oddIndex ? 1 : -1) * (1 + (index - 1) / 2);
}

}  // namespace

Vec2 RotateAround(Vec2 dir, float angle) { return angle == 0 ? dir : Rotated(dir, -angle); }

Vec2 GetDir(float angle) { return RotateAround(kUp, angle); }

Vec2 GetRandomDir() { return GetDir(RandomFloat(0, 360)); }

float GetAngle(Vec2 from, Vec2 to) {
  constexpr float kShortest = 1e-15f;
  const float lengths = std::sqrt(LengthSquared(from) * LengthSquared(to));
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
  const float angle = lengths < kShortest ? 0 : std::acos(std::clamp(Dot(from, to) / lengths, -1.f, 1.f)) * kRadToDeg;
  // A positive cross product means that `to` lies counter-clockwise of `from`. Otherwise the short
  // angle is taken off the full circle: from up to right, 360 - 90 = 270.
  return Cross(from, to) > 0 ? angle : 360 - angle;
}

// The 360 that GetAngle gives for straight up comes back to 0 here, but fmod leaves a negative sum
// negative.
float Euler(Vec2 dir, float offangle) { return std::fmod(GetAngle(kUp, dir) + offangle, 360.f); }

Vec2 Vector(float rotation) { return GetDir(rotation); }

void Changefoward(Node* tr, Vec2 dir, float offAngle) { tr->SetRotation(AngleOf(RotateAround(dir, offAngle))); }

void LookAt(Node* tr, Vec2 Pos, float offAngle) { Changefoward(tr, Normalized(Pos - tr->Position()), offAngle); }

Vec2 GetCircleDir(int index, int maxCount, float offAngle) {
  return GetCircleDir(offAngle >= 1 ? GetDir(offAngle) : kUp, index, maxCount);
}

Vec2 GetCircleDir(Vec2 baseDir, int index, int maxCount) {
  return maxCount < 2 ? baseDir : RotateAround(baseDir, 360.f / maxCount * index);
}

Vec2 GetScatterDir(Vec2 baseDir, int index, int maxCount, float offangle) {
  return maxCount < 2 ? baseDir : RotateAround(baseDir, offangle * GapsFromMiddle(index, maxCount));
}

Vec2 GetParallelPos(Vec2 basePos, Vec2 baseDir, int index, int maxCount, float off) {
  return maxCount < 2 ? basePos : basePos + off * GapsFromMiddle(index, maxCount) * RotateAround(baseDir, 90);
}

Vec2 GetRandomPos(Vec2 centerPoint, float minDis, float maxDis) {
  const float distance = RandomFloat(minDis, maxDis);
  return centerPoint + GetRandomDir() * distance;
}

}  // namespace StaticFunc
