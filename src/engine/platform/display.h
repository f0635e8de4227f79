#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

class Engine;

/// The real window: it plays an engine in real time, and keeps the native window and `Window` in step.
class Display {
 public:
  /// Throws `std::runtime_error`, with a line for the player, if the window cannot be opened. `firstPages` names the
  /// atlas pages that the first picture needs.
  Display(const std::string& title, const std::vector<std::string>& firstPages);

  /// Runs frames until the engine quits.
  void Run(Engine& engine);

 private:
  using Time = std::chrono::steady_clock::time_point;

  void Show();
  void GrantWishes(Time now);
  void ReportChanges(Time now);
  void WaitForNextFrame();

  Painter painter_;
  DrawList list_;
  bool fullScreen_ = false;
  int frameCap_ = -1;
  int refreshRate_ = 60;
  Vec2i seenSize_{0, 0};
  /// Where the window's top left corner was when it last had the size that the game knows.
  Vec2i restCorner_{0, 0};
  /// When the game last asked for a change, and when the size last changed.
  Time askedAt_, resizedAt_;
  Time nextFrame_;
  std::mutex updating_;
};
