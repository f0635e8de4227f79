#pragma once

/// How a tween's progress follows time: `In` starts slowly and `Out` ends slowly.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  OutBounce
};

/// The progress at the share `time` of the duration, which is held to 0..1. Exactly 0 and 1 at the ends.
float Eased(Ease ease, float time);
