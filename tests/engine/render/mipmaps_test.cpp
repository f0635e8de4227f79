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

// Up to a shrink of 4 every pixel comes from the first smaller copy, beyond it from the next. On a page of squares two
// texels wide, the first copy is squares of one texel, which show between the pixels, and the next an even grey.
// The quads share one batch, shrunk to either side of the turn by turns, so that each run of the batch must take its
// own copy; a turned quad is shrunk past it along neither axis of the window alone.
TEST_F(Mipmaps, TrianglesShrunkPastTheFirstSmallerCopyAreDrawnFromTheNext) {
  constexpr int kSide = 96;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint8_t value = (x / 2 + y / 2) % 2 ? 0 : 255;
      pixels.insert(pixels.end(), {value, value, value, 255});
    }
  }
  MemoryPage& squares = MemoryPage::Create({kSide, kSide});
  squares.Write({0, 0}, {kSide, kSide}, pixels);
  Painter painter(Painter::Target::Offscreen, "", kWindow);
  const auto grey = testing::AllOf(testing::Ge(124), testing::Le(131));
  struct Case {
    float shrink;
    bool even;
  };
  const std::vector<Case> cases{{3, false}, {6, true}, {3.8f, false}, {4.5f, true}, {12, true}, {3, false}};
  DrawList list;
  const auto at = [](int i) { return Vec2(100 + 100 * i, kCanvasSize.y - 100); };
  for (int i = 0; i < Count(cases); ++i) {
    const float side = kSide / cases[i].shrink;
    list.AddQuad(squares.Page(), {at(i), at(i) + Vec2(side, 0), at(i) + Vec2(side, -side), at(i) - Vec2(0, side)},
                 {Vec2(0, 0), Vec2(kSide, 0), Vec2(kSide, kSide), Vec2(0, kSide)}, kWhite);
  }
  // Turned by an eighth, shrunk 5-fold: each step along an axis of the window crosses 3.5 texels along each of the
  // page's, and the sampler takes the next copy.
  const Vec2 centre(150, kCanvasSize.y - 300), half = Vec2(kSide / 5.0f / std::sqrt(2.0f), 0);
  const auto turned = [&](int quarter) {
    return centre + (quarter % 2 ? Vec2(0, half.x) : half) * (quarter < 2 ? 1.0f : -1.0f);
  };
  list.AddQuad(squares.Page(), {turned(2), turned(3), turned(0), turned(1)},
               {Vec2(0, 0), Vec2(kSide, 0), Vec2(kSide, kSide), Vec2(0, kSide)}, kWhite);
  ASSERT_EQ(list.Batches().size(), 1u);
  painter.Paint(list);
  const Bitmap shot = painter.ReadBack();
  for (int i = 0; i < Count(cases); ++i) {
    const auto [shrink, even] = cases[i];
    const int inside = static_cast<int>(kSide / shrink) - 2;
    const std::vector<int> reds = Reds(shot, {101 + 100 * i, 101}, {inside, inside});
    if (even) {
      EXPECT_THAT(reds, testing::Each(grey)) << "shrunk " << shrink;
    } else {
      EXPECT_THAT(reds, testing::Contains(testing::Not(grey))) << "shrunk " << shrink;
    }
  }
  EXPECT_THAT(Reds(shot, {147, 297}, {6, 6}), testing::Each(grey)) << "turned";
}

// A memory page, as the letters' is, gains pictures and rows while it is drawn small: its smaller copies follow.
TEST_F(Mipmaps, AMemoryPageDrawnSmallShowsWhatIsWrittenOnItAndWhatItGrowsBy) {
  constexpr int kShrink = 3, kBlock = 12;
  const auto paint = [&](Painter& painter, Vec2 firstTexel) {
    DrawList list;
    const Vec2 at(300, kCanvasSize.y - 100), side(kTexels / kShrink);
    const Vec2 from = firstTexel, to = firstTexel + Vec2(kTexels);
    list.AddQuad(page_.Page(), {at, at + Vec2(side.x, 0), at + Vec2(side.x, -side.y), at - Vec2(0, side.y)},
                 {from, Vec2(to.x, from.y), to, Vec2(from.x, to.y)}, kWhite);
    painter.Paint(list);
    return Reds(painter.ReadBack(), {300, 100}, {kTexels / kShrink, kTexels / kShrink});
  };
  const auto grey = testing::AllOf(testing::Ge(124), testing::Le(131));
  Painter painter(Painter::Target::Offscreen, "", kWindow);
  EXPECT_THAT(paint(painter, {0, 0}), testing::Each(grey));

  page_.Write({0, 0}, {kBlock, kBlock}, std::vector<std::uint8_t>(4 * kBlock * kBlock, 255));
  const std::vector<int> written = paint(painter, {0, 0});
  constexpr int kSide = kTexels / kShrink, kWhiteSide = kBlock / kShrink;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Smooth sampling mixes the block's edge with the squares beside it.
      if (x == kWhiteSide - 1 || x == kWhiteSide || y == kWhiteSide - 1 || y == kWhiteSide) continue;
      const int red = written[y * kSide + x];
      if (x < kWhiteSide && y < kWhiteSide) {
        EXPECT_EQ(red, 255) << x << "," << y << ": the block written on it";
      } else {
        EXPECT_THAT(red, grey) << x << "," << y;
      }
    }
  }

  page_.Grow(2 * kTexels);
  page_.Write({0, kTexels}, {kTexels, kTexels}, std::vector<std::uint8_t>(4 * kTexels * kTexels, 255));
  // A few rows down, so that no smaller copy mixes in the rows above.
  EXPECT_THAT(paint(painter, {0, kTexels + 4}), testing::Each(255)) << "the rows it grew by";
  EXPECT_EQ(paint(painter, {0, 0}), written) << "the rows it had";
}

// A page drawn small in one place keeps no smaller copies of its own: the part of it that is drawn small has its own,
// and looks as it would from the page's. The icons' page is a whole number of texels of its
// smallest copy on each side, where the copies of the whole page are laid as the part's are.
TEST_F(Mipmaps, APartDrawnSmallLooksAsItWouldFromThePagesSmallerCopies) {
  const Sprite& icon = *NeedSprite("Icon_Ach_bats");
  const auto shot = [&](Painter& painter) {
    DrawList list;
    // Drawn from the first smaller copy, from the second, and from the second at a slant.
    for (const float shrink : {2.5f, 5.5f}) {
      const Vec2 corner(100.3f + 30 * shrink, 200.6f), size = Vec2(icon.width, icon.height) / shrink;
      list.AddSprite(icon, Rect{corner, corner + size});
      const Vec2 turned = Normalized(Vec2(3, 1));
      list.AddSprite(icon, Transform{.position = corner + Vec2(0, 200), .scale = size / icon.size, .right = turned});
    }
    // Turned, from a whole texel of the smallest copy on: smooth sampling near its edges takes in the texels before.
    const Vec2 from(icon.x + 2, icon.y + 2), to = from + Vec2(128), across(20, 6), up(-6, 20);
    const Vec2 at(600.3f, 600.7f);
    list.AddQuad(icon.page, {at, at + across, at + across + up, at + up},
                 {Vec2(from.x, to.y), to, Vec2(to.x, from.y), from}, kWhite);
    painter.Paint(list);
    return painter.ReadBack();
  };
  Painter painter(Painter::Target::Offscreen, "", kWindow);
  const Bitmap fromPart = shot(painter);
  // The whole page drawn small would need parts that hold more than the page's own copies. Texels beyond the page are
  // taken as its edge.
  constexpr float kBeyond = 1e5f;
  DrawList whole;
  whole.AddQuad(icon.page, {Vec2(0, 0), Vec2(200, 0), Vec2(200, 200), Vec2(0, 200)},
                {Vec2(0, kBeyond), Vec2(kBeyond, kBeyond), Vec2(kBeyond, 0), Vec2(0, 0)}, kWhite);
  painter.Paint(whole);
  const Bitmap fromPage = shot(painter);
  ASSERT_EQ(fromPart.size, kWindow);
  // Where the part's texels are found from a turned corner's, the last bit of a channel may be rounded either way.
  int apart = 0;
  for (std::size_t i = 0; i < fromPart.pixels.size(); ++i) {
    apart = std::max(apart, std::abs(fromPart.pixels[i] - fromPage.pixels[i]));
  }
  EXPECT_LE(apart, 1);
}

// The parts that frames draw one after another, as the icons of the items that a run gathers, stay parts, however
// many there come to be; a frame that draws many parts of the page at once has it drawn from copies of its own.
TEST_F(Mipmaps, APageGetsCopiesOfItsOwnOnceOneFrameDrawsManyOfItsPartsNotOnceManyAreKept) {
  const Sprite& icon = *NeedSprite("Icon_Ach_bats");
  constexpr int kBlock = 16, kAcross = 8, kParts = 24;
  // A block of the icon in a place of its own, shrunk fourfold.
  const auto add = [&](DrawList& list, int block) {
    const Vec2 from = Vec2(icon.x, icon.y) + Vec2(block % kAcross, block / kAcross) * float(kBlock);
    const Vec2 to = from + Vec2(kBlock), at = Vec2(10 + 6 * block, 500);
    list.AddQuad(icon.page, {at, at + Vec2(4, 0), at + Vec2(4), at + Vec2(0, 4)},
                 {Vec2(from.x, to.y), to, Vec2(to.x, from.y), from}, kWhite);
  };
  Painter painter(Painter::Target::Offscreen, "", kWindow);
  for (int block = 0; block < kParts; ++block) {
    DrawList list;
    add(list, block);
    painter.Paint(list);
  }
  EXPECT_EQ(painter.PartsKept(), std::size_t{kParts}) << "one drawn a frame";
  DrawList many;
  for (int block = 0; block < kParts; ++block) add(many, block);
  painter.Paint(many);
  EXPECT_EQ(painter.PartsKept(), std::size_t{kParts}) << "each of them drawn before";
  DrawList more;
  for (int block = kParts; block < 2 * kParts; ++block) add(more, block);
  painter.Paint(more);
  EXPECT_EQ(painter.PartsKept(), 0u) << "as many new ones in one frame";
}

TEST_F(Mipmaps, APartLeftUndrawnForAWhileIsLetGoAndLooksTheSameWhenItIsDrawnAgain) {
  const Sprite& icon = *NeedSprite("Icon_Ach_bats");
  constexpr Vec2i kSmallWindow{320, 180};
  Painter painter(Painter::Target::Offscreen, "", kSmallWindow);
  DrawList nothing;
  const auto show = [&](bool icons) {
    DrawList list;
    // Shrunk about twelvefold in the small window.
    list.AddSprite(icon, Rect{{100, 100}, Vec2(100, 100) + Vec2(icon.width, icon.height) / 2.f});
    painter.Paint(icons ? list : nothing);
    Bitmap shot = painter.ReadBack();
    painter.Present();
    painter.FollowScene();
    return shot;
  };
  const Bitmap first = show(true);
  ASSERT_EQ(painter.PartsKept(), 1u);
  for (int frame = 0; frame < Painter::kPartFrames; ++frame) show(false);
  EXPECT_EQ(painter.PartsKept(), 1u) << "drawn that many frames ago";
  show(false);
  EXPECT_EQ(painter.PartsKept(), 0u);
  EXPECT_EQ(show(true).pixels, first.pixels);
  EXPECT_EQ(painter.PartsKept(), 1u);
}

}  // namespace
