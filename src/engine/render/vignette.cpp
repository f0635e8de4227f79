#include "engine/render/vignette.h"

#include <vector>

#include "engine/assets/fields.h"
#include "engine/scene/node.h"

namespace {

/// The shade is worked out at the corners of this grid over the whole area; it is smooth enough to be drawn between.
constexpr Vec2i kCells{64, 36};

/// A channel to the nearest byte, halves away from 0, as `std::lround` gives it, without a call into the library for
/// each of the ground's points. The part below the whole is exact, so it is compared with the half as it is.
std::uint8_t RoundToByte(float value) {
  const float size = std::abs(value);
  const auto whole = static_cast<long>(size);
  const long rounded = whole + (size - static_cast<float>(whole) >= 0.5f ? 1 : 0);
  return static_cast<std::uint8_t>(value < 0 ? -rounded : rounded);
}

}  // namespace

void Vignette::Describe(Fields& fields) {
  Renderer::Describe(fields);
  FIELDS(size, color, radius, from);
}

Rect Vignette::Area() const { return Rect::Around(node->Position(), size / 2.f); }

DrawnArea Vignette::Bounds() const { return {Area()}; }

float Vignette::ShareAt(const View& view, Vec2 canvasPoint) const {
  const Vec2 offset = (view.FromCanvas(canvasPoint) - node->Position()) / size;
  const float along = std::sqrt(LengthSquared(offset)) / radius;
  return color.a * Clamp01((along - from) / (1 - from));
}

void Vignette::Draw(DrawList& list) const {
  const Rect area = Area();
  const Rect shown = area.Intersection(list.Visible());
  if (shown.Empty()) return;
  const int page = list.SolidPage();
  const Vec2 white = WhiteTexel(page), cell = area.Size() / Vec2(kCells);
  const Vec2i first = glm::floor((shown.min - area.min) / cell), last = glm::ceil((shown.max - area.min) / cell);
  const int stride = last.x - first.x + 1;
  std::vector<Vertex> vertices;
  std::vector<float> shares;
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) {
      const Vec2 point = glm::clamp(area.min + Vec2(x, y) * cell, shown.min, shown.max);
      shares.push_back(ShareAt(list.view, list.view.ToCanvas(point)));
      vertices.push_back({point, white, {color.r, color.g, color.b, shares.back()}});
    }
  }
  std::vector<int> indices;
  for (int y = 0; y + first.y < last.y; ++y) {
    for (int x = 0; x + first.x < last.x; ++x) {
      const int here = y * stride + x;
      // Within the clear middle a cell would add nothing but its cost.
      if (shares[here] + shares[here + 1] + shares[here + stride] + shares[here + stride + 1] <= 0) continue;
      for (const int step : {0, 1, stride + 1, 0, stride + 1, stride}) indices.push_back(here + step);
    }
  }
  list.AddTriangles(page, vertices, indices);
}

void Vignette::Veil(const View& view, std::span<DrawList::Point> points, bool letsBackgroundThrough) const {
  // What lights the shade's colour, weighed by that colour, is what lets the background through.
  const float weight = color.r + color.g + color.b;
  for (DrawList::Point& point : points) {
    const float share = ShareAt(view, point.position);
    if (share <= 0) continue;
    if (letsBackgroundThrough) {
      const float light = weight > 0 ? (color.r * point.r + color.g * point.g + color.b * point.b) / (weight * 255) : 1;
      point.a = RoundToByte(point.a * (1 - share * light));
    }
    point.r = RoundToByte(point.r * (1 - share));
    point.g = RoundToByte(point.g * (1 - share));
    point.b = RoundToByte(point.b * (1 - share));
  }
}

REGISTER_CLASS(Vignette);
