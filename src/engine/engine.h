#pragma once

#include <functional>

#include "engine/base/signal.h"

/// Runs frames. It needs no window, and there is one at a time: when it goes, so do the scene and every service.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  /// False before the first, as while the program's constants are made.
  static bool Exists();

  /// One whole frame that covers `seconds` of real time. `draw` is called where the picture is complete.
  void Frame(float seconds, const std::function<void()>& draw = {});

  /// Tells `quitRequested`'s listeners, and then whoever runs the frames stops.
  void Quit();
  bool Quitting() const { return quitting_; }

  Signal<> quitRequested;

 private:
  void AdvanceClocks(float seconds);
  void RunPhysicsSteps();
  void RestartGameTime();

  double physicsBacklog_ = 0;
  bool quitting_ = false;
};
