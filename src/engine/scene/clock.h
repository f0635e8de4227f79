#pragma once

/// Game time, which follows the time scale, and real time, which does not. Both advance only by the frame lengths that
/// the engine is given, never by the wall clock. In seconds.
///
/// Game time counts from the start of the current scene; real time from the engine's start, since sound and the pointer
/// carry on from one scene to the next.
class Clock {
 public:
  static constexpr float kPhysicsStep = 0.02f;
  static constexpr float kLongestFrame = 1.f / 3;

  /// The game time that this frame covers; inside `OnPhysicsStep`, the step.
  static float Delta() { return state_.delta; }
  static float RealDelta() { return state_.realDelta; }
  static double Now() { return state_.now; }
  static double RealNow() { return state_.realNow; }
  static int FrameCount() { return state_.frameCount; }

  static float Scale() { return state_.scale; }
  /// 0 pauses. Takes effect from the next frame.
  static void SetScale(float scale) { state_.scale = scale > 0 ? scale : 0; }

 private:
  friend class Engine;

  struct State {
    float delta = 0;
    float realDelta = 0;
    double now = 0;
    double realNow = 0;
    int frameCount = 0;
    float scale = 1;
  };
  static State state_;
};
