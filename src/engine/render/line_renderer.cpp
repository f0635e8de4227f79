/*
 * Draws a band through points, kept in world units or the node's own space, by turning them into
 * knots that carry their place along the line.
 */
#include "engine/render/line_renderer.h"

#include "engine/assets/fields.h"

void LineRenderer::Describe(Fields& fields) {
  Ribbon::Describe(fields);
  fields("points", points_);
  fields("local", local_);
}

void LineRenderer::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Changed();
}

void LineRenderer::SetPoint(int index, Vec2 point) {
  // An index past the end fills the gap with the same point: setting 4 where there are two points
  // makes 2, 3 and 4 equal.
  if (index >= Count(points_)) points_.resize(index + 1, point);
  points_[index] = point;
  Changed();
}

void LineRenderer::SetLocal(bool local) {
  local_ = local;
  Changed();
}

Vec2 LineRenderer::InWorld(Vec2 point) const { return local_ ? node->World().ToWorld(point) : point; }

DrawnArea LineRenderer::Bounds() const {
  if (points_.size() < 2) return {};
  Rect bounds = Rect::Around(InWorld(points_.front()), kZero);
  for (const Vec2 point : points_) bounds = bounds.Including(InWorld(point));
  return {bounds.Grown(Reach())};
}

void LineRenderer::Draw(DrawList& list) const {
  std::vector<Knot>& knots = EmptyKnots();
  float length = 0;
  for (const Vec2 point : points_) {
    const Vec2 position = InWorld(point);
    if (!knots.empty()) length += Distance(knots.back().position, position);
    knots.push_back({position, length});
  }
  // Distances can become shares only now, as the whole length is known after the last point.
  for (Knot& knot : knots) knot.along = Share(knot.along, length);
  DrawBand(list, knots);
}

REGISTER_CLASS(LineRenderer);
