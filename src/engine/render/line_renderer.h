#pragma once

#include <vector>

#include "engine/render/ribbon.h"

/// A line through given points: a beam, a bolt, a tether.
class LineRenderer final : public Ribbon {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) const override;
  bool Touches(const Rect& area) const override;

  /// Adds points if there are too few.
  void SetPoint(int index, Vec2 point);

  std::vector<Vec2> points{kZero, kZero};
  /// The points are in the node's own space, not in the world's.
  bool local = false;

 private:
  Vec2 InWorld(Vec2 point) const;
};
