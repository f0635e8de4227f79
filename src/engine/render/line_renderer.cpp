#include "engine/render/line_renderer.h"

#include "engine/assets/fields.h"

void LineRenderer::Describe(Fields& fields) {
  Ribbon::Describe(fields);
  FIELDS(points, local);
}

void LineRenderer::SetPoint(int index, Vec2 point) {
  if (index >= Count(points)) points.resize(index + 1, point);
  points[index] = point;
}

Vec2 LineRenderer::InWorld(Vec2 point) const { return local ? node->World().ToWorld(point) : point; }

bool LineRenderer::Touches(const Rect& area) const {
  if (points.size() < 2) return false;
  Rect bounds = Rect::Around(InWorld(points.front()), kZero);
  for (const Vec2 point : points) bounds = bounds.Including(InWorld(point));
  return bounds.Grown(Reach()).Overlaps(area);
}

void LineRenderer::Draw(DrawList& list) const {
  std::vector<Knot> knots;
  knots.reserve(points.size());
  float length = 0;
  for (const Vec2 point : points) {
    const Vec2 position = InWorld(point);
    if (!knots.empty()) length += Distance(knots.back().position, position);
    knots.push_back({position, length});
  }
  for (Knot& knot : knots) knot.along = Share(knot.along, length);
  DrawBand(list, knots);
}

REGISTER_CLASS(LineRenderer);
