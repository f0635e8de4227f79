#include "engine/render/light_field.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <glm/common.hpp>
#include <utility>

#include "engine/render/light.h"
#include "engine/scene/node.h"

namespace {

/// The light is worked out at the corners of a grid, and a sharper edge than this, in world units, would show it.
constexpr float kSharpestFalloff = 1.8f;

/// Multiplies the point's colour by the light, each channel cut to a byte as `std::uint8_t(channel * light)` would
/// cut it; the cover is multiplied by one, and stays.
void ApplyLight(DrawList::Point& point, __m128 light) {
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, &point.r, sizeof bytes);
  const __m128i zero = _mm_setzero_si128();
  const __m128i channels =
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
  const __m128i lit = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(channels), light));
  const __m128i halves = _mm_packs_epi32(lit, lit);
  bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
  std::memcpy(&point.r, &bytes, sizeof bytes);
}

/// The light's colours, and one for the cover.
__m128 LanesOf(Color light) { return _mm_setr_ps(light.r, light.g, light.b, 1); }

}  // namespace

LightField::LightField(std::span<Light* const> lights, const View& view) {
  bool hasAmbient = false;
  for (const Light* light : lights) {
    const Color color = light->color * light->intensity;
    const auto* point = dynamic_cast<const PointLight*>(light);
    if (!point) {
      ambient_ = std::exchange(hasAmbient, true) ? ambient_ + color : color;
      continue;
    }
    const Vec2 centre = view.ToCanvas(point->node->Position());
    const float outer = point->outerRadius * view.scale;
    const float falloff = std::max(point->outerRadius - point->innerRadius, kSharpestFalloff) * view.scale;
    if (Rect::Around(centre, Vec2(outer)).Overlaps(kCanvas)) pools_.push_back({centre, outer, falloff, color});
  }
}

Color LightField::At(Vec2 point, std::span<const Pool> pools) const {
  Color sum = ambient_;
  for (const Pool& pool : pools) {
    const float squared = LengthSquared(point - pool.centre);
    if (squared >= pool.outer * pool.outer) continue;
    const float t = Clamp01((pool.outer - std::sqrt(squared)) / pool.falloff);
    // A light fills a share of the darkness that is left. A plain sum would hit full daylight with a visible crease.
    sum = sum + (kWhite - sum) * pool.color * (t * t * (3 - 2 * t));
  }
  return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

void LightField::Cover(DrawList& list) const {
  if (Daylight()) return;
  const Vec2i cells = Cells();
  const int page = list.SolidPage();
  const Vec2 white = WhiteTexel(page);
  const int stride = cells.x + 1;
  std::vector<Vertex> vertices(stride * (cells.y + 1));
  std::vector<int> indices(6 * cells.x * cells.y);
  auto nextIndex = indices.begin();
  for (int y = 0; y <= cells.y; ++y) {
    for (int x = 0; x <= cells.x; ++x) {
      const int here = y * stride + x;
      const Vec2 point = kCanvasSize * Vec2(x, y) / Vec2(cells);
      vertices[here] = {point, white, At(point, pools_)};
      if (x == cells.x || y == cells.y) continue;
      for (const int step : {0, 1, stride + 1, 0, stride + 1, stride}) *nextIndex++ = here + step;
    }
  }
  const View view = std::exchange(list.view, {});
  list.AddTriangles(page, vertices, indices, Blend::Multiply);
  list.view = view;
}

bool LightField::Reaches(const Pool& pool, const Rect& area) {
  const Vec2 nearest = glm::clamp(pool.centre, area.min, area.max);
  return !(LengthSquared(nearest - pool.centre) >= pool.outer * pool.outer);
}

void LightField::Tint(std::span<DrawList::Point> points) const {
  if (Daylight() || points.empty()) return;
  // One renderer's points lie close together. Rounding keeps distances in their order, so a pool that misses their
  // bounds misses each of them as `At` finds it, and is left out for all at once; where none is left, the light is
  // the same for all.
  near_.clear();
  if (!pools_.empty()) {
    const Rect bounds = AroundPoints(points);
    for (const Pool& pool : pools_) {
      if (Reaches(pool, bounds)) near_.push_back(pool);
    }
  }
  const __m128 even = LanesOf(At(kZero, {}));
  for (DrawList::Point& point : points) {
    if (point.a != 0) ApplyLight(point, near_.empty() ? even : LanesOf(At(point.position, near_)));
  }
}
