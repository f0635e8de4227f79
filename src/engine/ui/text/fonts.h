#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/service.h"

/// How much of each pixel a letter covers, 0 to 1, in rows from the top.
struct Coverage {
  Vec2i size{0, 0};
  /// From the pen on the baseline to the top left corner, y up.
  Vec2i corner{0, 0};
  std::vector<float> shares;

  /// With room for the shape to grow by `radius` pixels.
  Coverage Padded(float radius) const;
  /// The same size, with the shape grown by `radius` pixels.
  Coverage Grown(float radius) const;
};

/// The game's typeface, and behind it the one for the letters that it lacks. Needs no window.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  static Fonts& Current() { return Service<Fonts>(); }

  /// At font size 1.
  float Advance(char32_t code);
  /// Empty for a space.
  Coverage Rasterize(char32_t code, int pixels);

 private:
  class Face;

  Face* FaceFor(char32_t code) const;

  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<char32_t, float> advances_;
};
