/*
 * Turns a share of time into progress: `Eased` settles both ends itself and otherwise picks a
 * curve, with the Out and InOut forms made by mirroring the In curve.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace {

using Curve = float (*)(float);

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }

float Out(Curve in, float t) { return 1 - in(1 - t); }
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

/// A fall and three bounces, each half as long as the one before. Time is counted in falls.
float Bounce(float t) {
  constexpr float kFallsInAll = 2.75f;
  float time = t * kFallsInAll;
  float halfArc = 1;
  // Each pass moves the origin to the middle of the next arc. For t = 0.5, `time` goes from 1.375
  // to -0.125 and `halfArc` to 0.5, which gives 0.765625.
  while (time > halfArc) {
    time -= halfArc + halfArc / 2;
    halfArc /= 2;
  }
  return 1 - halfArc * halfArc + time * time;
}

}  // namespace

float Eased(Ease ease, float time) {
  // Negated so that NaN gives 0 too.
  if (!(time > 0)) return 0;
  if (time >= 1) return 1;
  // clang-format off
  switch (ease) {
    case Ease::Linear: return time;
    case Ease::InQuad: return Quad(time);
    case Ease::OutQuad: return Out(Quad, time);
    case Ease::InOutQuad: return InOut(Quad, time);
    case Ease::InCubic: return Cubic(time);
    case Ease::OutCubic: return Out(Cubic, time);
    case Ease::InOutCubic: return InOut(Cubic, time);
    case Ease::InCirc: return Circ(time);
    case Ease::OutCirc: return Out(Circ, time);
    case Ease::InOutCirc: return InOut(Circ, time);
    case Ease::OutBounce: return Bounce(time);
  }
  // clang-format on
  return time;
}
