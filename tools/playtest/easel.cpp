#include "playtest/easel.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/window.h"
#include "engine/render/stage.h"

namespace {

constexpr double kHundredths = 100;

int Percentile(std::vector<int> values, int percent) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[values.size() * percent / 100];
}

}  // namespace

std::optional<Vec2i> ParseSize(const std::string& text) {
  int width = 0, height = 0;
  char separator = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x') return {};
  if (width <= 0 || height <= 0) return {};
  return Vec2i(width, height);
}

int PeakResidentMb() {
  constexpr int kKibPerMib = 1024;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int>(usage.ru_maxrss / kKibPerMib);
}

Easel::Easel(Vec2i size) : painter_(Painter::Target::Screen, "Swarmhold playtest", size), size_(size) {
  painter_.SetVerticalSync(false);
}

void Easel::Paint(const DrawList& list) {
  // Processor time of every thread, so that the rasteriser's helpers count too.
  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  painter_.Paint(list);
  painter_.Present();
  painter_.Finish();
  const auto wall = std::chrono::steady_clock::now() - wallStart;
  cpu_.push_back(static_cast<int>((std::clock() - cpuStart) * 1'000'000 / CLOCKS_PER_SEC));
  wall_.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(wall).count()));
  covered_.push_back(Round(painter_.Coverage(list) * kHundredths));
  painter_.FollowScene();
}

void Easel::PaintStage(DrawList& list) {
  list.pixelsPerCanvasUnit = PictureIn(size_).Size().y / kCanvasSize.y;
  Stage::Current().Draw(list);
  Paint(list);
}

void Easel::Restart() {
  cpu_.clear();
  wall_.clear();
  covered_.clear();
}

Report Easel::Summary() const {
  return {{"paint_cpu_us_median", Percentile(cpu_, 50)},
          {"paint_wall_us_median", Percentile(wall_, 50)},
          {"paint_wall_us_p99", Percentile(wall_, 99)},
          {"covered_screens", Percentile(covered_, 50) / kHundredths}};
}
