#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

/// A fresh engine without a window. A logged error fails the test, unless `ErrorsOf` expected it.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 1.f / 75;

  ~EngineTest() override;

  void Frames(int count, float seconds = kFrameSeconds);
  /// Runs frames for that much real time.
  void Wait(float seconds);
  /// Runs frames until `done`; false if that takes longer than `seconds`.
  bool WaitUntil(const std::function<bool()>& done, float seconds = 10);

  /// Instantiates a node that is written as in a template.
  Node* Build(const std::string& yaml, Node* parent = nullptr);
  /// Switches to a scene, which takes one frame.
  void LoadScene(std::string_view name);
  /// A new engine, as if the process had been started again.
  void Restart();

  /// The last error that `action` logs, or "" if none.
  std::string ErrorsOf(const std::function<void()>& action);
  /// Everything that `action` logs, information included, a line each without the level.
  std::string LogOf(const std::function<void()>& action);

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();

 private:
  static int ErrorsSoFar();

  int expectedErrors_ = ErrorsSoFar();
  int built_ = 0;
};
