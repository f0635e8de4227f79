#include <gmock/gmock.h>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/textures.h"
#include "support/engine_test.h"

namespace {

/// Of one-texel squares, black and white: any smaller copy of it is an even grey.
constexpr int kTexels = 48;
/// The window is the canvas's size, so that a canvas unit is a pixel.
constexpr Vec2i kWindow{1920, 1080};

class Mipmaps : public EngineTest {
 protected:
  Mipmaps() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kTexels; ++y) {
      for (int x = 0; x < kTexels; ++x) {
        const std::uint8_t value = (x + y) % 2 ? 0 : 255;
        pixels.insert(pixels.end(), {value, value, value, 255});
      }
    }
    page_.Write({0, 0}, {kTexels, kTexels}, pixels);
  }

  /// The whole page over the pixels from `corner`, at the top left, to `corner + size`.
  void Quad(Vec2 corner, Vec2 size) {
    const auto at = [&](float x, float y) {
      return Vertex{
          {corner.x + x * size.x, kCanvasSize.y - corner.y - y * size.y}, Vec2(x, y) * float(kTexels), kWhite};
    };
    list_.AddQuad(page_.Page(), {at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
  }

  /// The red channel of each pixel in the `size` pixels from `corner`.
  std::vector<int> Reds(const Bitmap& shot, Vec2i corner, Vec2i size) {
    std::vector<int> reds;
    for (int y = corner.y; y < corner.y + size.y; ++y) {
      for (int x = corner.x; x < corner.x + size.x; ++x) reds.push_back(shot.pixels[4 * (y * shot.size.x + x)]);
    }
    return reds;
  }

  MemoryPage& page_ = MemoryPage::Create({kTexels, kTexels});
  DrawList list_;
};

// The quads share one batch: a page that a triangle shrinks gets smaller copies, and only its shrunk triangles are
// drawn from them, in their place among the others.
TEST_F(Mipmaps, OnlyTheTrianglesThatShrinkAPageAreDrawnFromItsSmallerCopies) {
  Quad({100, 100}, {kTexels, kTexels});
  Quad({300, 100}, {kTexels / 3, kTexels / 3});
  Quad({500, 100}, {kTexels, kTexels / 3});
  Quad({700, 100}, {kTexels, kTexels});
  ASSERT_EQ(list_.Batches().size(), 1u);
  Painter painter(Painter::Target::Offscreen, "", kWindow);
  painter.Paint(list_);
  const Bitmap shot = painter.ReadBack();
  ASSERT_EQ(shot.size, kWindow);

  std::vector<int> checks;
  for (int y = 0; y < kTexels; ++y) {
    for (int x = 0; x < kTexels; ++x) checks.push_back((x + y) % 2 ? 0 : 255);
  }
  // Drawn at full size the squares stay sharp, before the shrunk ones and after them.
  EXPECT_EQ(Reds(shot, {100, 100}, {kTexels, kTexels}), checks);
  EXPECT_EQ(Reds(shot, {700, 100}, {kTexels, kTexels}), checks);
  // From the full size, a pixel of these would fall on the centre of a texel, and the squares would show. A quad
  // squeezed only one way needs the smaller copies as much.
  const auto grey = testing::Each(testing::AllOf(testing::Ge(124), testing::Le(131)));
  EXPECT_THAT(Reds(shot, {301, 101}, {kTexels / 3 - 2, kTexels / 3 - 2}), grey);
  EXPECT_THAT(Reds(shot, {501, 101}, {kTexels - 2, kTexels / 3 - 2}), grey);
}

}  // namespace
