#pragma once

#include <vector>

#include "engine/render/ribbon.h"

/// A line through given points: a beam, a bolt, a tether.
class LineRenderer final : public Ribbon {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) const override;
  DrawnArea Bounds() const override;

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  /// Adds points if there are too few.
  void SetPoint(int index, Vec2 point);

  /// The points are in the node's own space, not in the world's.
  bool Local() const { return local_; }
  void SetLocal(bool local);

 private:
  Vec2 InWorld(Vec2 point) const;

  // These bound the line, so a change goes through a setter that tells the stage.
  std::vector<Vec2> points_{kZero, kZero};
  bool local_ = false;
};
