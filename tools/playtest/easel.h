#pragma once

#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "playtest/report.h"

/// "WxH" as a size, or nothing if it is not one.
std::optional<Vec2i> ParseSize(const std::string& text);

/// The most memory that the process has held at once, in MiB.
int PeakResidentMb();

/// A real window in which the game's frames are painted and timed, as a player's machine would paint them.
class Easel {
 public:
  /// Throws `std::runtime_error` if no window can be opened.
  explicit Easel(Vec2i size);

  /// Has the list drawn for this window's pixels, as the game's display has its own: text and the ground are drawn
  /// at the window's density, and nothing is drawn for a larger window only to be shrunk.
  void Fit(DrawList& list) const;
  /// Paints the list, presents it and waits until the picture is finished.
  void Paint(const DrawList& list);
  /// Draws the stage's picture into `list` first.
  void PaintStage(DrawList& list);

  /// Forgets the frames so far, such as those of a warm-up.
  void Restart();
  /// `paint_cpu_us_median`, `paint_wall_us_median`, `paint_wall_us_p99`, `paint_wall_us_max` and `covered_screens` of
  /// the frames so far.
  Report Summary() const;

 private:
  Painter painter_;
  Vec2i size_;
  std::vector<int> cpu_, wall_;
  /// In hundredths of a window.
  std::vector<int> covered_;
};
