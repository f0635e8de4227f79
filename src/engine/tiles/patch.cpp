#include "engine/tiles/patch.h"

#include <array>

namespace {

/// Straight pieces to a cell's length of outline.
constexpr int kSteps = 3;
constexpr float kFringe = 0.025f;

/// The cubic B-spline's weights of four cells in a row, at `t` between the middle two.
std::array<float, 4> SplineWeights(float t) {
  const float s = 1 - t;
  return {s * s * s / 6, (3 * t * t * (t - 2) + 4) / 6, (3 * s * s * (s - 2) + 4) / 6, t * t * t / 6};
}

float SmoothValue(const Coverage& coverage, Vec2i cell, Vec2 within) {
  const auto across = SplineWeights(within.x);
  const auto along = SplineWeights(within.y);
  float sum = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) sum += across[x] * along[y] * coverage.At(cell.x + x - 1, cell.y + y - 1);
  }
  return sum;
}

void AddFan(const PatchCorner* corners, int count, std::vector<PatchCorner>& triangles) {
  for (int i = 2; i < count; ++i) triangles.insert(triangles.end(), {corners[0], corners[i - 1], corners[i]});
}

constexpr Vec2 kSquare[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

/// Cuts a small square along the outline. `heights` are its corners' values above the level.
void AddCutSquare(Vec2 origin, float side, const float (&heights)[4], std::vector<PatchCorner>& triangles) {
  PatchCorner kept[6];
  bool leaves[6] = {};
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    if (heights[i] > 0) kept[count++] = {origin + kSquare[i] * side};
    if ((heights[i] > 0) == (heights[next] > 0)) continue;
    leaves[count] = heights[i] > 0;
    kept[count++] = {origin + Lerp(kSquare[i], kSquare[next], heights[i] / (heights[i] - heights[next])) * side};
  }
  AddFan(kept, count, triangles);

  for (int i = 0; i < count; ++i) {
    if (!leaves[i]) continue;
    const Vec2 from = kept[i].position;
    const Vec2 to = kept[(i + 1) % count].position;
    const Vec2 outward = Turned(Normalized(to - from), kDown) * kFringe;
    const PatchCorner fringe[] = {{from}, {to}, {to + outward, 0}, {from + outward, 0}};
    AddFan(fringe, 4, triangles);
  }
}

}  // namespace

Coverage Coverage::Blurred() const {
  Coverage blurred(size_);
  const auto row = [this](int x, int y) { return At(x - 1, y) + 2 * At(x, y) + At(x + 1, y); };
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) blurred.Set(x, y, (row(x, y - 1) + 2 * row(x, y) + row(x, y + 1)) / 16);
  }
  return blurred;
}

void TracePatch(const Coverage& coverage, float level, Vec2i cell, std::vector<PatchCorner>& triangles) {
  // The spline stays within the range of the sixteen cells that shape it, so most squares are wholly in or out.
  int above = 0;
  for (int i = 0; i < 16; ++i) above += coverage.At(cell.x + i % 4 - 1, cell.y + i / 4 - 1) > level;
  if (above == 0) return;
  if (above == 16) return AddCutSquare(cell, 1, {1, 1, 1, 1}, triangles);

  constexpr float kSide = 1.f / kSteps;
  for (int i = 0; i < kSteps * kSteps; ++i) {
    const Vec2 within = Vec2(i % kSteps, i / kSteps) * kSide;
    float heights[4];
    for (int k = 0; k < 4; ++k) heights[k] = SmoothValue(coverage, cell, within + kSquare[k] * kSide) - level;
    AddCutSquare(Vec2(cell) + within, kSide, heights, triangles);
  }
}
