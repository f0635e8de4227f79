/*
 * Paints the game's frames in a real window and keeps three figures for each: processor time,
 * clock time and how much was covered. PaintStage fits the list to the window, lets the stage draw
 * into it and passes it to Paint, which adds one sample to each series. Summary boils down what
 * has gathered since the last Restart.
 */
#include "playtest/easel.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/window.h"
#include "engine/render/stage.h"

namespace {

constexpr double kHundredths = 100;

// Takes a copy, so sorting leaves the caller's samples in frame order. With 200 values, 99 percent
// picks index 198; the percentage must stay below 100, or the index runs past the end.
int Percentile(std::vector<int> values, int percent) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[values.size() * percent / 100];
}

/// Microseconds of processor time over every thread, so that the rasteriser's helpers count too, and of the clock.
template <class Work>
std::pair<int, int> Timed(Work work) {
  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  work();
  const auto wall = std::chrono::steady_clock::now() - wallStart;
  return {static_cast<int>((std::clock() - cpuStart) * 1'000'000 / CLOCKS_PER_SEC),
          static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(wall).count())};
}

}  // namespace

std::optional<Vec2i> ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char separator = 0, rest = 0;
  // Exactly three matches means nothing trails the height: "1280x720" gives 3, "1280x720p" gives 4
  // and "1280x" gives 2.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x') return {};
  if (width <= 0 || height <= 0) return {};
  return Vec2i(width, height);
}

int PeakResidentMb() {
  constexpr int kKibPerMib = 1024;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this peak in KiB.
  return static_cast<int>(usage.ru_maxrss / kKibPerMib);
}

Easel::Easel(Vec2i size) : painter_(Painter::Target::Screen, "Swarmhold playtest", size), size_(size) {
  // Otherwise presenting could wait for the display, and the clock times would show its refresh
  // rate instead of the painting.
  painter_.SetVerticalSync(false);
}

void Easel::Paint(const DrawList& list) {
  const auto [cpu, wall] = Timed([&] {
    painter_.Paint(list);
    painter_.Present();
    painter_.Finish();
  });
  // Stored as whole hundredths so that Percentile can take it: 1.37 screens become 137, and
  // Summary divides again. It is worked out outside the timed work, so it adds nothing to the
  // times.
  covered_.push_back(Round(painter_.Coverage(list) * kHundredths));
  // The pages' loading belongs to the frame too: a page that holds up a frame shows as its longest.
  const auto [loadingCpu, loadingWall] = Timed([&] { painter_.FollowScene(); });
  cpu_.push_back(cpu + loadingCpu);
  wall_.push_back(wall + loadingWall);
}

// A picture 720 pixels high on a canvas of 1080 units would give two thirds of a pixel per unit.
void Easel::Fit(DrawList& list) const { list.pixelsPerCanvasUnit = PictureIn(size_).Size().y / kCanvasSize.y; }

void Easel::PaintStage(DrawList& list) {
  Fit(list);
  Stage::Current().Draw(list);
  Paint(list);
}

void Easel::Restart() {
  // All three are emptied together, so that they keep describing the same frames.
  cpu_.clear();
  wall_.clear();
  covered_.clear();
}

Report Easel::Summary() const {
  return {{"paint_cpu_us_median", Percentile(cpu_, 50)},
          {"paint_wall_us_median", Percentile(wall_, 50)},
          {"paint_wall_us_p99", Percentile(wall_, 99)},
          {"paint_wall_us_max", wall_.empty() ? 0 : std::ranges::max(wall_)},
          {"covered_screens", Percentile(covered_, 50) / kHundredths}};
}
