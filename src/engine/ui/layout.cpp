/*
 * Layouts queue themselves in a shared service, and `UpdateLayouts` empties that queue in rounds.
 * Arranging one collects its active children that have a `Box`, measures the room they need
 * together, sizes its own `Box` on the fitted axes and then places the children in a block of the
 * measured size. Measuring must come before placing, since the grid sets its children's sizes
 * there.
 */
#include "engine/ui/layout.h"

#include <utility>

#include "engine/assets/fields.h"
#include "engine/base/service.h"

namespace {

/// Nested layouts settle in a round for each level. Two that disagree must not hold up the frame.
constexpr int kMostRounds = 8;

struct WaitingLayouts {
  std::vector<Ref<Layout>> layouts;
};

// The area is relative to the node's origin: with its min at (-50, -20), a corner wanted at (10,
// 30) puts the node at (60, 50).
void MoveCornerTo(Box* item, Vec2 bottomLeft) { item->node->SetLocalPosition(bottomLeft - item->Area().min); }

Vec2 MeasureLine(const std::vector<Box*>& items, int axis, float gap) {
  Vec2 total = kZero;
  for (const Box* item : items) {
    total[axis] += item->Size()[axis];
    total[1 - axis] = std::max(total[1 - axis], item->Size()[1 - axis]);
  }
  // Widths 30, 50 and 20 with a gap of 10 give 120. The `max` keeps an empty line from measuring
  // minus one gap.
  total[axis] += gap * std::max(0, Count(items) - 1);
  return total;
}

}  // namespace

void Layout::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(padding, spacing, align, fit);
  fields.Check(fit == Axes::None || node->Get<Box>(), "fit", "needs a Box");
}

void Layout::Invalidate() {
  // The flag keeps a layout from queueing twice. One that is not running leaves it clear, so a
  // later call can still queue it.
  if (Running() && !std::exchange(waiting_, true)) Service<WaitingLayouts>().layouts.push_back(this);
}

void Layout::Arrange() {
  std::vector<Box*> items;
  for (const Node* child : node->Children()) {
    if (Box* item = child->Active() ? child->Get<Box>() : nullptr) items.push_back(item);
  }
  const Vec2 needed = Measure(items);
  if (Box* box = node->Get<Box>()) {
    box->SetSize(box->Size() * (kOne - MaskOf(fit)) + (needed + padding.Total()) * MaskOf(fit));
  }
  // The area is read after the resize above, so the children align within the new size.
  const Vec2 corner = PointIn(Inside(AreaOf(node), padding), align) - needed * ShareOf(align);
  Place(items, {corner, corner + needed});
}

Vec2 RowLayout::Measure(const std::vector<Box*>& items) { return MeasureLine(items, 0, spacing.x); }

void RowLayout::Place(const std::vector<Box*>& items, const Rect& block) {
  float left = block.min.x;
  for (Box* item : items) {
    MoveCornerTo(item, {left, block.min.y + (block.Size().y - item->Size().y) * ShareOf(align).y});
    left += item->Size().x + spacing.x;
  }
}

Vec2 ColumnLayout::Measure(const std::vector<Box*>& items) { return MeasureLine(items, 1, spacing.y); }

void ColumnLayout::Place(const std::vector<Box*>& items, const Rect& block) {
  float top = block.max.y;
  for (Box* item : items) {
    MoveCornerTo(item, {block.min.x + (block.Size().x - item->Size().x) * ShareOf(align).x, top - item->Size().y});
    top -= item->Size().y + spacing.y;
  }
}

void GridLayout::Describe(Fields& fields) {
  Layout::Describe(fields);
  FIELDS(cell, columns);
}

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  // One spacing is added because the last column has none after it: 320 wide with cells of 100 and
  // spacing 10 gives 330 / 110 = 3.
  return std::max(1, Floor(Share(Inside(AreaOf(node), padding).Size().x + spacing.x, cell.x + spacing.x)));
}

Vec2 GridLayout::Measure(const std::vector<Box*>& items) {
  if (items.empty()) return kZero;
  for (Box* item : items) item->SetSize(cell);
  const int across = std::min(ColumnCount(), Count(items));
  // Rows round up: 7 items in 3 columns take (7 + 2) / 3 = 3 rows. The last spacing is taken off
  // again.
  return Vec2(across, (Count(items) + across - 1) / across) * (cell + spacing) - spacing;
}

void GridLayout::Place(const std::vector<Box*>& items, const Rect& block) {
  const int across = ColumnCount();
  const Vec2 first{block.min.x, block.max.y - cell.y};
  for (int i = 0; i < Count(items); ++i)
    MoveCornerTo(items[i], first + Vec2(i % across, -(i / across)) * (cell + spacing));
}

void UpdateLayouts() {
  std::vector<Ref<Layout>>& waiting = Service<WaitingLayouts>().layouts;
  for (int round = 0; round < kMostRounds && !waiting.empty(); ++round) {
    // The queue is swapped out first, so layouts woken during a round wait for the next. Those
    // left after the last round stay queued for the next call.
    for (Layout* layout : std::exchange(waiting, {})) {
      if (!layout) continue;
      layout->Arrange();
      // Cleared last, so that its own changes do not wake it again.
      layout->waiting_ = false;
    }
  }
}

REGISTER_CLASS(RowLayout);
REGISTER_CLASS(ColumnLayout);
REGISTER_CLASS(GridLayout);
