/*
 * Scrolls by moving the content's node within its parent, the window. Dragging, the wheel,
 * `Reveal` and `ScrollToStart` each work out a step and leave it to `ScrollBy`, which holds it to
 * the slack, moves the content and places the thumb.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/assets/fields.h"

namespace {

constexpr float kUnitsPerNotch = 90;
constexpr float kShortestThumb = 40;

}  // namespace

void ScrollView::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(content, axes, thumb);
  fields.Check(content != nullptr, "content", "is needed");
}

// An empty step still clamps, so content or a window that changed size is brought back into range
// and the thumb follows.
void ScrollView::OnAfterFrame() { ScrollBy(kZero); }

bool ScrollView::OnPointerDrag(const PointerEvent& event) {
  if (!content) return false;
  const Node* track = thumb ? thumb->node->Parent() : nullptr;
  if (track && (event.target == track || event.target == thumb->node)) {
    // The thumb crosses this way while the content crosses its slack: with 200 of travel and 600
    // of slack, dragging the thumb down 10 moves the content up 30.
    const float travel = BoundsOf(track, AreaOf(track)).Size().y - BoundsOf(thumb->node, thumb->Area()).Size().y;
    return ScrollBy({0, -Share(event.delta.y, travel) * Slack().y});
  }
  const Transform& window = content->node->Parent()->World();
  // Taking away the local origin leaves only the turn and scale, as a drag is a distance and not a
  // point.
  return ScrollBy(window.ToLocal(event.delta) - window.ToLocal(kZero));
}

bool ScrollView::OnPointerWheel(const PointerEvent& event) {
  return ScrollBy((axes == Axes::X ? kRight : kDown) * event.delta.y * kUnitsPerNotch);
}

void ScrollView::ScrollToStart() {
  // A step of the content's whole size, right and down, is longer than any slack, so the clamp
  // stops it at the start.
  if (content) ScrollBy(ContentArea().Size() * Vec2(1, -1));
}

void ScrollView::Reveal(const Node* item) {
  if (!content) return;
  const Node* window = content->node->Parent();
  const Rect view = AreaOf(window);
  const Rect bounds = BoundsOf(item, AreaOf(item));
  const Vec2 below = view.min - window->World().ToLocal(bounds.min);
  const Vec2 above = view.max - window->World().ToLocal(bounds.max);
  // An item already in view gives zero. One larger than the window cannot fit, and its left and
  // top edges win.
  ScrollBy({std::max(below.x, std::min(above.x, 0.f)), std::min(above.y, std::max(below.y, 0.f))});
}

Rect ScrollView::ContentArea() const {
  const Rect area = content->Area();
  return {area.min + content->node->LocalPosition(), area.max + content->node->LocalPosition()};
}

Vec2 ScrollView::Slack() const {
  const Vec2 excess = content->Size() - AreaOf(content->node->Parent()).Size();
  return Vec2(std::max(excess.x, 0.f), std::max(excess.y, 0.f)) * MaskOf(axes);
}

bool ScrollView::ScrollBy(Vec2 way) {
  if (!content) return false;
  const Vec2 slack = Slack();
  const Vec2 now = Scrolled();
  // Scrolling on moves the content left and up, hence x runs from minus the slack to 0 and y from
  // 0 to the slack.
  const Vec2 wanted{std::clamp(now.x + way.x, -slack.x, 0.f), std::clamp(now.y + way.y, 0.f, slack.y)};
  const Vec2 step = (wanted - now) * MaskOf(axes);
  if (step != kZero) content->node->SetLocalPosition(content->node->LocalPosition() + step);
  if (thumb) PlaceThumb();
  return slack != kZero;
}

Vec2 ScrollView::Scrolled() const {
  return PointIn(ContentArea(), Anchor::TopLeft) - PointIn(AreaOf(content->node->Parent()), Anchor::TopLeft);
}

void ScrollView::PlaceThumb() {
  const float slack = Slack().y;
  Node* track = thumb->node->Parent();
  track->SetActive(slack > 0);
  if (slack <= 0) return;
  const Rect way = AreaOf(track);
  // The factor is the window's share of the content: a window of 400 over 1600 has a slack of 1200
  // and gets a quarter of the track.
  thumb->SetHeight(std::max(kShortestThumb, way.Size().y * (1 - slack / content->Size().y)));
  const float top = way.max.y - (way.Size().y - thumb->Size().y) * Scrolled().y / slack;
  thumb->node->SetLocalPosition({thumb->node->LocalPosition().x, top - thumb->Area().max.y});
}

REGISTER_CLASS(ScrollView);
