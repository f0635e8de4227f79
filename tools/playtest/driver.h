#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "playtest/easel.h"

class Node;

/// How a run is set up.
struct RunSetup {
  std::string map = "Meadow";
  /// Empty for the first in the roster.
  std::string character;
  int classIndex = 0;
  int difficulty = 2;
  int language = 0;
  int seed = 1;
  int fps = 60;
  /// Spent on the main page each time before Play is pressed.
  float menuSeconds = 0;
  /// Each "ID" or "ID:LEVEL".
  std::vector<std::string> give;
  bool upgrades = false;
  bool immortal = false;
  /// Paints every frame in a real window of this size.
  std::optional<Vec2i> paint;
};

/// The real game without a window, on a temporary save in which everything is unlocked.
class Driver : public Object {
 public:
  /// Starts on the main page.
  explicit Driver(RunSetup setup);

  void Step();
  /// Clicks the node if the pointer can reach it just now.
  static bool Click(const Node* node);
  static bool Click(std::string_view path);

  /// Clicks its way from wherever it is into a new run, and hands out what the set-up asks for. False, with an error,
  /// if it cannot get there.
  bool EnterRun();
  /// Takes up a run that has just been restarted.
  bool JoinRun();
  /// The scene is a map that is not being left.
  static bool OnMap();

  /// Buys an item until it has that level, or its top one.
  static void Give(const std::string& id, int level);

  /// With `setup.paint`, the painted frames' figures and the peak memory; otherwise empty.
  Report PaintSummary() const;

  RunSetup setup;

 private:
  /// Removes itself after the engine has gone.
  struct TemporaryFolder {
    TemporaryFolder();
    ~TemporaryFolder();
    std::filesystem::path path;
  };

  void UnlockEverything() const;
  bool StepUntil(const std::function<bool()>& done, std::string_view what);
  bool ClickThrough(const std::string& path);
  bool ClickToLeave(const std::string& path);
  bool ChooseRun();

  TemporaryFolder folder_;
  Engine engine_;
  std::optional<Easel> easel_;
  DrawList list_;
};
