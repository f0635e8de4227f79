#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

class Light;

/// How bright each point of the canvas is in one picture.
class LightField {
 public:
  LightField(std::span<Light* const> lights, const View& view);

  /// Those of its grid: a single one where the light is the same everywhere.
  Vec2i Cells() const { return pools_.empty() ? Vec2i(1, 1) : kShadeCells; }
  /// Multiplies all that the list holds so far.
  void Cover(DrawList& list) const;
  /// Multiplies the points, except those that add light themselves.
  void Tint(std::span<DrawList::Point> points) const;

 private:
  /// A point light, in canvas units.
  struct Pool {
    Vec2 centre;
    float outer, falloff;
    Color color;
  };

  /// Of the ambient light and those of the pools, which are in the order of `pools_`.
  Color At(Vec2 point, std::span<const Pool> pools) const;
  /// Whether the pool may light any point of the area.
  static bool Reaches(const Pool& pool, const Rect& area);
  bool Daylight() const { return ambient_.r >= 1 && ambient_.g >= 1 && ambient_.b >= 1; }

  Color ambient_ = kWhite;
  std::vector<Pool> pools_;
  /// Those that reach the points being tinted, kept to save allocating.
  mutable std::vector<Pool> near_;
};
