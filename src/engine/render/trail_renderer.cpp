#include "engine/render/trail_renderer.h"

#include "engine/assets/fields.h"
#include "engine/scene/clock.h"

namespace {

/// In world units.
constexpr float kMarkSpacing = 0.22f;

}  // namespace

TrailRenderer::TrailRenderer() {
  order = -1;
  looseBounds_ = true;
  SetWidths(0.2f, 0);
}

void TrailRenderer::Describe(Fields& fields) {
  Ribbon::Describe(fields);
  FIELDS(lifetime, emitting);
  fields.Check(lifetime > 0, "lifetime", "must be above 0");
}

void TrailRenderer::OnDisable() {
  Ribbon::OnDisable();
  Clear();
}

void TrailRenderer::Clear() {
  marks_.clear();
  Changed();
}

void TrailRenderer::OnAfterFrame() {
  if (marks_.empty() && !emitting) return;
  Changed();
  // One expired mark is kept, for the tail to slide away from.
  const double expiry = Clock::Now() - lifetime;
  if (!marks_.empty() && marks_.back().time <= expiry) marks_.clear();
  while (marks_.size() > 1 && marks_[1].time <= expiry) marks_.erase(marks_.begin());
  if (!emitting) return;

  // The newest mark follows the node until it is far enough from the one before.
  const std::size_t count = marks_.size();
  if (count > 1 && Distance(marks_[count - 1].position, marks_[count - 2].position) < kMarkSpacing) marks_.pop_back();
  marks_.push_back({node->Position(), Clock::Now()});
}

DrawnArea TrailRenderer::Bounds() const {
  if (marks_.empty()) return {};
  Rect bounds = Rect::Around(marks_.front().position, kZero);
  for (const Mark& mark : marks_) bounds = bounds.Including(mark.position);
  return {bounds, Reach() + kMarkSpacing};
}

bool TrailRenderer::Near(const Rect& area) const {
  const Rect near = area.Grown(Reach() + kMarkSpacing);
  if (marks_.size() == 1) return near.Contains(marks_.front().position);
  // A fast trail's marks lie far apart, and the band between two of them can cross the area with both outside it.
  for (std::size_t i = 1; i < marks_.size(); ++i) {
    if (near.MeetsSegment(marks_[i - 1].position, marks_[i].position)) return true;
  }
  return false;
}

void TrailRenderer::Draw(DrawList& list) const {
  if (marks_.size() < 2) return;
  // A young trail tapers over the length that it has.
  const float span = std::min(lifetime, static_cast<float>(Clock::Now() - marks_.front().time));
  std::vector<Knot>& knots = EmptyKnots();
  for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) {
    const float along = Share(static_cast<float>(Clock::Now() - mark->time), span);
    if (along <= 1) {
      knots.push_back({mark->position, along});
    } else if (!knots.empty()) {
      const Knot newer = knots.back();
      knots.push_back({Lerp(newer.position, mark->position, Share(1 - newer.along, along - newer.along)), 1});
      break;
    }
  }
  DrawBand(list, knots);
}

REGISTER_CLASS(TrailRenderer);
