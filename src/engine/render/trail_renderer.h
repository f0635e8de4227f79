#pragma once

#include <vector>

#include "engine/render/ribbon.h"

/// A band along the way that the node has lately come. Its start is at the node. By default it tapers to
/// nothing and lies behind the rest of its layer. Disabling clears it.
class TrailRenderer final : public Ribbon {
 public:
  TrailRenderer();

  void Describe(Fields& fields) override;
  void OnAfterFrame() override;
  void OnDisable() override;
  void Draw(DrawList& list) const override;
  DrawnArea Bounds() const override;
  /// Whether a mark lies near the area: a bend makes the bounds loose.
  bool Near(const Rect& area) const override;

  void Clear();

  /// Seconds of game time until a piece has gone.
  float lifetime = 0.25f;
  /// While false it leaves nothing new, and what there is fades.
  bool emitting = true;

 private:
  struct Mark {
    Vec2 position;
    double time;
  };

  /// Oldest first.
  std::vector<Mark> marks_;
};
