#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/physics/shape.h"

class Body;
class Collider;

/// Shapes of similar size, each listed only in the cell that holds its centre. A move is therefore at most one
/// relinking, and a search widens its area by the largest shape instead. The cells repeat across the world; whatever is
/// parked far outside it is kept in a list that ordinary searches never read.
class ColliderGrid {
 public:
  static constexpr int kNone = -1;

  struct Entry {
    Shape shape;
    int next = kNone;
    int previous = kNone;
    int cell = kNone;
    /// Lower for a collider that has been running longer.
    std::uint32_t serial = 0;
    /// Copied from the collider, so that the crowd need not reach each one.
    bool solid = true;
    Collider* collider = nullptr;
    /// The first live body on the collider's node, as far as the crowd last looked.
    Body* body = nullptr;
  };

  explicit ColliderGrid(float cellSize) : cellSize_(cellSize), cellsPerUnit_(1 / cellSize) {}

  /// Gives its slot.
  int Add(const Entry& entry);
  void Update(int slot, const Shape& shape);
  /// The last entry takes over the slot.
  void Remove(int slot);

  std::span<Entry> Entries() { return entries_; }
  std::span<const Entry> Entries() const { return entries_; }

  /// False for what is parked far away.
  static bool InWorld(Vec2 point) { return std::abs(point.x) < kWorldEdge && std::abs(point.y) < kWorldEdge; }

  /// Visits, once each, at least the entries that touch the upright box, but no more than `mostPerCell` of a cell's.
  template <class Visit>
  void VisitBox(Vec2 center, Vec2 extent, Visit visit, int mostPerCell = INT_MAX) const {
    const auto visitCell = [&](int cell) { VisitCell(cell, visit, mostPerCell); };
    if (!ForEachCell(center, extent, visitCell)) VisitAll(visit);
  }

  /// Calls `visitCell` with each occupied cell that `VisitBox` walks, in its order. False, having called nothing, where
  /// `VisitBox` visits every entry instead.
  template <class VisitCell>
  bool ForEachCell(Vec2 center, Vec2 extent, VisitCell visitCell) const {
    const std::optional<CellBox> box = CellsAround(center, extent);
    if (!box) return false;
    for (int row = box->bottom; row <= box->top; ++row) {
      for (int column = box->left; column <= box->right; ++column) {
        if (const int cell = Wrapped(column, row); Occupied(cell)) visitCell(cell);
      }
    }
    return true;
  }

  /// Calls `visitSpan(first, last)` for the cells that `ForEachCell` walks, occupied or not, in its order, as spans of
  /// cells whose numbers follow one another: one for each row, or two where the row runs past the grid's side and
  /// starts again at its other end. False, having called nothing, where `ForEachCell` is.
  template <class VisitSpan>
  bool ForEachSpan(Vec2 center, Vec2 extent, VisitSpan visitSpan) const {
    const std::optional<CellBox> box = CellsAround(center, extent);
    if (!box) return false;
    const int width = box->right - box->left;
    const int toSide = kSide - 1 - box->left % kSide;
    for (int row = box->bottom; row <= box->top; ++row) {
      const int first = Wrapped(box->left, row);
      if (width <= toSide) {
        visitSpan(first, first + width);
        continue;
      }
      visitSpan(first, first + toSide);
      const int rowStart = Wrapped(0, row);
      visitSpan(rowStart, rowStart + width - toSide - 1);
    }
    return true;
  }

  /// Calls `visit` with the slot of each entry in the world, cell by cell in the order of the cells, and each cell's
  /// entries in the order of its list.
  template <class Visit>
  void VisitInCellOrder(Visit visit) const {
    // Each list is a chain of loads all over the entries, so the head of the list a few cells on is fetched while this
    // one is walked.
    constexpr int kCellsAhead = 8;
    OccupiedCells cells(*this);
    OccupiedCells ahead = cells;
    for (int skipped = 0; skipped < kCellsAhead; ++skipped) ahead.Next();
    for (int cell = cells.Next(); cell != kNone; cell = cells.Next()) {
      if (const int later = ahead.Next(); later != kNone) __builtin_prefetch(&entries_[heads_[later]]);
      for (int slot = heads_[cell]; slot != kNone; slot = entries_[slot].next) visit(slot);
    }
  }

  /// Visits, once each, at least the entries that touch the ray.
  template <class Visit>
  void VisitRay(const Ray& ray, Visit visit) const {
    const Vec2 span = ray.direction * ray.length;
    const Vec2 extent{std::abs(span.x) / 2, std::abs(span.y) / 2};
    const Vec2 middle = ray.origin + span / 2.f;
    if (std::min(extent.x, extent.y) < cellSize_) return VisitBox(middle, extent, visit);

    const Vec2 low = middle - extent - reach_;
    const Vec2 high = middle + extent + reach_;
    if (!CanWalk(low, high) || ray.length > Count(entries_)) return VisitAll(visit);
    const auto xAt = [&](float y) { return ray.origin.x + span.x * Clamp01((y - ray.origin.y) / span.y); };
    for (int row = CellOf(low.y), top = CellOf(high.y); row <= top; ++row) {
      const float bottom = row * cellSize_ - kWorldEdge;
      const float x0 = xAt(bottom - reach_);
      const float x1 = xAt(bottom + cellSize_ + reach_);
      VisitRow(row, CellOf(std::min(x0, x1) - reach_), CellOf(std::max(x0, x1) + reach_), visit, INT_MAX);
    }
  }

 private:
  /// The occupied cells in the world, one after another in their order.
  class OccupiedCells {
   public:
    explicit OccupiedCells(const ColliderGrid& grid)
        : occupied_(grid.occupied_.data()),
          words_(std::min(Count(grid.occupied_), kFarCell / kBitsPerWord)),
          bits_(words_ > 0 ? occupied_[0] : 0) {}

    /// `kNone` once they are all given.
    int Next() {
      while (bits_ == 0) {
        if (++word_ >= words_) return kNone;
        bits_ = occupied_[word_];
      }
      const int cell = word_ * kBitsPerWord + std::countr_zero(bits_);
      bits_ &= bits_ - 1;
      return cell;
    }

   private:
    const std::uint64_t* occupied_;
    int words_;
    int word_ = 0;
    std::uint64_t bits_;
  };

  /// Columns and rows of cells, before they wrap round the grid's side.
  struct CellBox {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
  };

  static constexpr int kSide = 128;
  static constexpr int kFarCell = kSide * kSide;
  static constexpr float kWorldEdge = 900;

  int CellOf(float coordinate) const { return static_cast<int>((coordinate + kWorldEdge) * cellsPerUnit_); }
  static int Wrapped(unsigned column, unsigned row) { return row % kSide * kSide + column % kSide; }
  int CellFor(Vec2 point) const { return InWorld(point) ? Wrapped(CellOf(point.x), CellOf(point.y)) : kFarCell; }

  /// The cells that hold whatever may touch the upright box, or nothing where walking them would cost more than
  /// visiting every entry, or would miss some.
  std::optional<CellBox> CellsAround(Vec2 center, Vec2 extent) const {
    const Vec2 low = center - extent - reach_;
    const Vec2 high = center + extent + reach_;
    const Vec2 cells = (high - low) * cellsPerUnit_ + 1.f;
    if (!CanWalk(low, high) || cells.x * cells.y > Count(entries_)) return std::nullopt;
    return CellBox{.left = CellOf(low.x), .right = CellOf(high.x), .bottom = CellOf(low.y), .top = CellOf(high.y)};
  }

  /// False where walking the cells would miss the far list, or meet one cell twice.
  bool CanWalk(Vec2 low, Vec2 high) const {
    return InWorld(low) && InWorld(high) && std::max(high.x - low.x, high.y - low.y) < (kSide - 2) * cellSize_;
  }

  template <class Visit>
  void VisitAll(Visit& visit) const {
    for (const Entry& entry : entries_) visit(entry);
  }

  template <class Visit>
  void VisitRow(int row, int left, int right, Visit& visit, int mostPerCell) const {
    for (int column = left; column <= right; ++column) {
      if (const int cell = Wrapped(column, row); Occupied(cell)) VisitCell(cell, visit, mostPerCell);
    }
  }

  template <class Visit>
  void VisitCell(int cell, Visit& visit, int mostPerCell) const {
    int slot = heads_[cell];
    for (int seen = 0; slot != kNone && seen < mostPerCell; ++seen, slot = entries_[slot].next) visit(entries_[slot]);
  }

  void Link(int slot, int cell);
  void Unlink(int slot);
  /// Most searches meet mostly empty cells, and this is small enough to stay in the cache where `heads_` would not.
  bool Occupied(int cell) const { return (occupied_[cell / kBitsPerWord] & BitOf(cell)) != 0; }
  static std::uint64_t BitOf(int cell) { return std::uint64_t{1} << (cell % kBitsPerWord); }

  float cellSize_ = 1;
  float cellsPerUnit_ = 1;
  /// No shape has reached farther from its centre since the grid was last empty.
  float reach_ = 0;
  std::vector<Entry> entries_;
  std::vector<int> heads_;
  static constexpr int kBitsPerWord = 64;
  /// A bit for each cell whose list is not empty.
  std::vector<std::uint64_t> occupied_;
};
