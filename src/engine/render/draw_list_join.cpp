#include <emmintrin.h>

#include <algorithm>
#include <vector>

#include "engine/render/draw_list.h"

// Joining a part into the list: each of the part's batches joins the first of its kind that it may go back to, past
// nothing that it covers, so that fewer batches are drawn and the picture stays the same.

namespace {

bool SameKind(const DrawList::Batch& a, const DrawList::Batch& b) {
  return a.page == b.page && a.multiply == b.multiply && a.clip == b.clip;
}

/// `Rect::Overlaps` with one test: both minimums below the other's maximums, in all four lanes at once. A piece of the
/// interface overlaps some batches and not others with no pattern to guess, so four tests in a row are mostly four
/// guesses, and one is one.
class Overlapping {
 public:
  explicit Overlapping(const Rect& bounds) : bounds_(_mm_loadu_ps(&bounds.min.x)) {}

  bool Of(const Rect& other) const {
    const __m128 them = _mm_loadu_ps(&other.min.x);
    const __m128 minimums = _mm_movelh_ps(them, bounds_), maximums = _mm_movehl_ps(them, bounds_);
    return _mm_movemask_ps(_mm_cmplt_ps(minimums, maximums)) == kAllLanes;
  }

 private:
  static constexpr int kAllLanes = 0b1111;
  __m128 bounds_;
};

}  // namespace

int DrawList::LatestCovered(const Rect& bounds) const {
  const Overlapping covered(bounds);
  // The groups are walked from the latest leader back, so the first that holds a covered piece is the answer. A
  // group's leader comes before all its pieces, so the walk can stop at the first leader, which needs no test.
  for (int group = Count(groups_) - 1; group >= 0 && groups_[group].leader > 0; --group) {
    if (!covered.Of(groups_[group].bounds)) continue;
    const std::vector<Rect>& pieces = groupBounds_[group];
    if (std::any_of(pieces.rbegin(), pieces.rend(), [&](const Rect& piece) { return covered.Of(piece); })) {
      return groups_[group].leader;
    }
  }
  return 0;
}

void DrawList::FindLeaders(int first) {
  pieces_.clear();
  groups_.clear();
  for (const Batch& batch : std::span(batches_).subspan(first)) {
    const int index = Count(pieces_);
    const Rect bounds = AroundPoints(Points().subspan(batch.firstPoint, batch.pointCount));
    // It may go no further back than the latest piece that it covers joined, to the first batch of its kind there.
    int leader = LatestCovered(bounds);
    while (leader < index && (pieces_[leader].leader != leader || !SameKind(pieces_[leader].batch, batch))) ++leader;
    Piece& piece = pieces_.emplace_back(batch, leader);
    if (leader == index) {
      piece.group = Count(groups_);
      groups_.push_back({index, bounds, index});
      // Each group's list is kept from picture to picture, so as not to allocate.
      if (groupBounds_.size() < groups_.size()) groupBounds_.emplace_back();
      groupBounds_[piece.group].assign(1, bounds);
      continue;
    }
    Group& group = groups_[pieces_[leader].group];
    piece.group = pieces_[leader].group;
    piece.previous = group.last;
    group.last = index;
    group.bounds = group.bounds.Including(bounds.min).Including(bounds.max);
    groupBounds_[piece.group].push_back(bounds);
  }
}

void DrawList::StartPart(DrawList& part) const {
  part.Clear();
  part.view = view;
  part.clip = clip;
  part.lightCells = lightCells;
  part.pixelsPerCanvasUnit = pixelsPerCanvasUnit;
  part.pageBefore_ = batches_.empty() ? -1 : batches_.back().page;
}

void DrawList::AddJoined(DrawList& part) {
  // The part's stills follow this list's. What the part hides lies over all of this list's batches, but its own are
  // joined out of their order, so none of its stills is left out below it.
  const int stillsBefore = Count(stills_);
  std::ranges::move(part.stills_, std::back_inserter(stills_));
  for (const Hidden& hidden : part.hidden_) hidden_.push_back({hidden.area, Count(batches_)});
  const auto add = [&](const Batch& batch) {
    clip = batch.clip;
    const int page = batch.page >= kFirstStillPage ? batch.page + stillsBefore : batch.page;
    Point* target = Append(page, batch.multiply ? Blend::Multiply : Blend::Normal, batch.pointCount,
                           part.Indices().subspan(batch.firstIndex, batch.indexCount));
    std::copy_n(part.Points().begin() + batch.firstPoint, batch.pointCount, target);
  };
  const Rect clipBefore = clip;
  const std::vector<Batch>& batches = part.batches_;
  // Drawn here, a first batch of the last one's kind would have gone into it.
  const bool glued = !batches.empty() && !batches_.empty() && batches[0].page < kFirstStillPage &&
                     SameKind(batches[0], batches_.back());
  if (glued) add(batches[0]);
  part.FindLeaders(glued ? 1 : 0);
  // Batch by batch in the order of their leaders, and each one's pieces in their order: its chain runs back from the
  // last, so it is walked back into a list that is then read from the end.
  std::vector<int>& chain = part.chain_;
  for (const Group& group : part.groups_) {
    chain.clear();
    for (int piece = group.last; piece >= 0; piece = part.pieces_[piece].previous) chain.push_back(piece);
    for (auto piece = chain.rbegin(); piece != chain.rend(); ++piece) add(part.pieces_[*piece].batch);
  }
  clip = clipBefore;
}
