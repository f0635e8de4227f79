#include "engine/render/cover_cut.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/coverage.h"

namespace {

using Corner = CoverCut::Corner;
using Piece = CoverCut::Piece;

Corner CornerOf(const DrawList::Point& point) {
  return {point.position, point.texel, glm::vec4(point.r, point.g, point.b, point.a)};
}

std::uint8_t Step(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

DrawList::Point PointOf(const Corner& corner) {
  const glm::vec4& c = corner.color;
  return {corner.position, corner.texel, Step(c.r), Step(c.g), Step(c.b), Step(c.a)};
}

/// Where the edge between the two crosses the line at `line` along `Axis`, worked out from its ends in one order
/// whichever way round they come, so that the triangles on either side of an edge put the point in the same place.
template <int Axis>
Corner Crossing(const Corner& from, const Corner& to, float line) {
  const bool swapped = std::pair(to.position.x, to.position.y) < std::pair(from.position.x, from.position.y);
  const Corner& a = swapped ? to : from;
  const Corner& b = swapped ? from : to;
  const float t = (line - a.position[Axis]) / (b.position[Axis] - a.position[Axis]);
  Corner crossing{a.position + (b.position - a.position) * t, a.texel + (b.texel - a.texel) * t,
                  a.color + (b.color - a.color) * t};
  crossing.position[Axis] = line;
  // Exactly on an edge along the line's axis, where the other coordinate does not change.
  if (a.position[1 - Axis] == b.position[1 - Axis]) crossing.position[1 - Axis] = a.position[1 - Axis];
  return crossing;
}

/// The part of `piece` on the side of the line at `line` along `Axis` below it, or above it.
template <int Axis>
Piece Clipped(const Piece& piece, float line, bool below) {
  Piece kept;
  const auto side = [&](const Corner& corner) {
    const float offset = corner.position[Axis] - line;
    return offset < 0 ? -1 : offset > 0 ? 1 : 0;
  };
  const int dropped = below ? 1 : -1;
  for (int i = 0; i < piece.count; ++i) {
    const Corner& from = piece.corners[i];
    const Corner& to = piece.corners[(i + 1) % piece.count];
    const int sideOfFrom = side(from);
    if (sideOfFrom != dropped) kept.corners[kept.count++] = from;
    if (sideOfFrom * side(to) < 0) kept.corners[kept.count++] = Crossing<Axis>(from, to, line);
  }
  return kept;
}

float TwiceArea(const Corner& a, const Corner& b, const Corner& c) {
  const Vec2 ab = b.position - a.position, ac = c.position - a.position;
  return ab.x * ac.y - ab.y * ac.x;
}

float AreaOf(const Rect& rect) { return rect.Empty() ? 0 : rect.Size().x * rect.Size().y; }

/// Whether `cover` hides at least `least` of `around` that none of `taken` hides, counting their overlaps twice.
bool HidesMore(const Rect& cover, const Rect& around, std::span<const Rect> taken, float least) {
  const Rect over = cover.Intersection(around);
  float more = AreaOf(over);
  for (const Rect& other : taken) more -= AreaOf(over.Intersection(other));
  return more > 0 && more >= least;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

bool CoverCut::Cut(const DrawList& list, int index) {
  const auto hidden = list.HiddenOver(index);
  if (hidden.empty()) return false;
  const DrawList::Batch& batch = list.Batches()[index];
  const auto points = list.Points().subspan(batch.firstPoint, batch.pointCount);
  const Rect around = AroundPoints(points).Intersection(batch.clip);
  covers_.clear();
  for (const DrawList::Hidden& cover : hidden) {
    if (cover.area.Overlaps(around)) covers_.push_back(cover.area);
  }
  if (covers_.empty()) return false;
  // The largest first, so that a small one is left out where a large one hides the most of what they both hide.
  std::ranges::stable_sort(covers_, [](const Rect& a, const Rect& b) { return AreaOf(a) > AreaOf(b); });
  const float pixelsPerUnit = list.pixelsPerCanvasUnit;
  Cut(points, list.Indices().subspan(batch.firstIndex, batch.indexCount), covers_,
      kLeastPixels / (pixelsPerUnit * pixelsPerUnit));
  return true;
}

double CoverCut::CoveredAreaOf(const DrawList& list, int index) {
  const DrawList::Batch& batch = list.Batches()[index];
  return Cut(list, index) ? CoveredArea(points_, indices_, batch.clip) : CoveredArea(list, batch);
}

void CoverCut::Cut(std::span<const DrawList::Point> points, std::span<const int> indices, std::span<const Rect> covers,
                   float least) {
  points_.assign(points.begin(), points.end());
  indices_.clear();
  std::array<Rect, kMostCovers> crossing;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int corners[] = {indices[i], indices[i + 1], indices[i + 2]};
    Rect around = kNowhere;
    for (const int corner : corners) around = around.Including(points[corner].position);
    std::size_t count = 0;
    bool within = false;
    for (const Rect& cover : covers) {
      within = within || Inside(around, cover);
      if (count < crossing.size() && HidesMore(cover, around, std::span(crossing.data(), count), least)) {
        crossing[count++] = cover;
      }
    }
    if (within) continue;
    if (count == 0) {
      indices_.insert(indices_.end(), std::begin(corners), std::end(corners));
      continue;
    }
    Piece triangle;
    for (const int corner : corners) triangle.corners[triangle.count++] = CornerOf(points[corner]);
    CutTriangle(triangle, std::span(crossing.data(), count));
  }
}

void CoverCut::CutTriangle(const Piece& triangle, std::span<const Rect> covers) {
  pieces_.assign(1, triangle);
  for (const Rect& cover : covers) {
    nextPieces_.clear();
    const auto keep = [&](const Piece& piece) {
      if (piece.count >= 3) nextPieces_.push_back(piece);
    };
    // Left of the cover, right of it, and below and above it between those; what is left lies within it.
    for (const Piece& piece : pieces_) {
      keep(Clipped<0>(piece, cover.min.x, true));
      const Piece fromLeft = Clipped<0>(piece, cover.min.x, false);
      keep(Clipped<0>(fromLeft, cover.max.x, false));
      const Piece across = Clipped<0>(fromLeft, cover.max.x, true);
      keep(Clipped<1>(across, cover.min.y, true));
      keep(Clipped<1>(Clipped<1>(across, cover.min.y, false), cover.max.y, false));
    }
    pieces_.swap(nextPieces_);
  }
  for (const Piece& piece : pieces_) Add(piece);
}

void CoverCut::Add(const Piece& piece) {
  const int first = Count(points_);
  for (int i = 0; i < piece.count; ++i) points_.push_back(PointOf(piece.corners[i]));
  for (int i = 1; i + 1 < piece.count; ++i) {
    if (TwiceArea(piece.corners[0], piece.corners[i], piece.corners[i + 1]) == 0) continue;
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
  }
}
