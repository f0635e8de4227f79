#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>

#include "engine/render/cover_cut.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/textures.h"
#include "support/engine_test.h"

namespace {

class Stills : public EngineTest {
 protected:
  Stills() { white_.Write({0, 0}, {1, 1}, std::vector<std::uint8_t>{255, 255, 255, 255}); }

  /// Paints a picture of the stills named, side by side.
  void Show(const std::string& names) {
    DrawList list;
    float left = 0;
    for (const char name : names) {
      const Rect area{Vec2(left, 0), Vec2(left + kSide, kSide)};
      const int page = list.AddStill({.key = static_cast<std::uint64_t>(name),
                                      .pixels = {kSide, kSide},
                                      .area = area,
                                      .draw = [this, name](DrawList&) { ++drawn_[name]; }});
      list.AddStillPicture(page, area);
      left += kSide;
    }
    painter_.Paint(list);
  }

  /// Paints a picture of one still, drawn at `pixels` a side by `draw`, over the square of `kSide` at the bottom left.
  Bitmap ShowOne(std::uint64_t key, int pixels, const std::function<void(DrawList&)>& draw) {
    DrawList list;
    const Rect area{kZero, Vec2(kSide)};
    list.AddStillPicture(list.AddStill({.key = key, .pixels = {pixels, pixels}, .area = area, .draw = draw}), area);
    painter_.Paint(list);
    return painter_.ReadBack();
  }

  /// Adds a square of `color` over `area`.
  void Fill(DrawList& list, const Rect& area, Color color) const {
    const Vec2 texel(0.5f);
    list.AddQuad(white_.Page(), {Vertex{area.min, texel, color}, Vertex{{area.max.x, area.min.y}, texel, color},
                                 Vertex{area.max, texel, color}, Vertex{{area.min.x, area.max.y}, texel, color}});
  }

  /// Red, green and blue at a pixel of the window, from its top left.
  static std::array<int, 3> At(const Bitmap& shot, Vec2i pixel) {
    const std::uint8_t* rgb = &shot.pixels[4 * (pixel.y * shot.size.x + pixel.x)];
    return {rgb[0], rgb[1], rgb[2]};
  }

  static constexpr int kSide = 64;
  Painter painter_{Painter::Target::Offscreen, "", {1920, 1080}};
  std::map<char, int> drawn_;
  MemoryPage& white_ = MemoryPage::Create({1, 1});
};

// The painter keeps no more stills than one picture has shown, as the view does, and lets go of those that it left
// first: turning back over the line just crossed finds the stills there.
TEST_F(Stills, NoMoreAreKeptThanOnePictureShowedAndThoseLeftFirstGoFirst) {
  Show("AB");
  Show("BC");
  Show("B");
  Show("BC");
  EXPECT_THAT(drawn_, testing::ElementsAre(testing::Pair('A', 1), testing::Pair('B', 1), testing::Pair('C', 1)))
      << "C, left a picture before, came back without being drawn again";
  Show("AB");
  Show("C");
  EXPECT_THAT(drawn_, testing::ElementsAre(testing::Pair('A', 2), testing::Pair('B', 1), testing::Pair('C', 2)));
}

// A still may be drawn on the texture of one that was let go: it shows what it draws, and nothing of what was there.
// A texture of another size is not taken.
TEST_F(Stills, AStillDrawnAfterOneWasLetGoShowsNothingOfIt) {
  const Rect all{kZero, Vec2(kSide)}, rightHalf{Vec2(kSide / 2, 0), Vec2(kSide)};
  const Vec2i inLeftHalf(kSide / 4, 1080 - kSide / 2), inRightHalf(3 * kSide / 4, 1080 - kSide / 2);
  const Vec2i beside(4 * kSide, 1080 - kSide / 2);
  std::uint64_t key = 0;
  for (const int pixels : {kSide, kSide / 2}) {
    SCOPED_TRACE(pixels);
    ShowOne(++key, kSide, [&](DrawList& still) { Fill(still, all, Color::Hex(0xff0000)); });
    // Only one is kept, as one picture showed no more: the red one is let go.
    ShowOne(++key, kSide, [&](DrawList& still) { Fill(still, all, Color::Hex(0x00ff00)); });
    const Bitmap shot = ShowOne(++key, pixels, [&](DrawList& still) { Fill(still, rightHalf, Color::Hex(0x0000ff)); });
    EXPECT_EQ(At(shot, inLeftHalf), At(shot, beside)) << "what lies under the still's empty half";
    EXPECT_EQ(At(shot, inRightHalf), (std::array{0, 0, 255}));
  }
}

// A still shows what was drawn for it the right way up, each colour as it was drawn, whether it is drawn first or
// after others of its size, in the picture that draws it and in those after, which show its copy.
TEST_F(Stills, ShowWhatWasDrawnForThemTheRightWayUp) {
  const float half = kSide / 2.0f;
  const struct {
    Rect area;
    Color color;
    Vec2i pixel;
  } quarters[] = {
      {{Vec2(0, half), Vec2(half, kSide)}, Color::Hex(0xff0000), {kSide / 4, 1080 - 3 * kSide / 4}},
      {{Vec2(half, half), Vec2(kSide)}, Color::Hex(0x00ff00), {3 * kSide / 4, 1080 - 3 * kSide / 4}},
      {{kZero, Vec2(half)}, Color::Hex(0x0000ff), {kSide / 4, 1080 - kSide / 4}},
      {{Vec2(half, 0), Vec2(kSide, half)}, Color::Hex(0x804020), {3 * kSide / 4, 1080 - kSide / 4}},
  };
  for (const std::uint64_t key : {1, 2}) {
    for (const int picture : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "still " << key << ", picture " << picture);
      const Bitmap shot = ShowOne(key, kSide, [&](DrawList& still) {
        ++drawn_['Q'];
        for (const auto& quarter : quarters) Fill(still, quarter.area, quarter.color);
      });
      for (const auto& quarter : quarters) {
        const Color drawn = quarter.color * 255;
        EXPECT_EQ(At(shot, quarter.pixel), (std::array{Round(drawn.r), Round(drawn.g), Round(drawn.b)}));
      }
    }
  }
  EXPECT_EQ(drawn_['Q'], 2) << "each still was drawn once";
}

// A picture may draw more stills at once than the painter has canvases for, as a view's first does: each still shows
// its own colour, in that picture and in the next.
TEST_F(Stills, ManyDrawnInOnePictureEachShowTheirOwn) {
  constexpr int kStills = 20;
  const auto colorOf = [](int still) { return Color::Hex(0x100000 * (still % 8) + 0x1000 * (still / 8) + 0x40); };
  DrawList list;
  for (int still = 0; still < kStills; ++still) {
    const Rect area{Vec2(still * kSide, 0), Vec2((still + 1) * kSide, kSide)};
    const int page = list.AddStill({.key = static_cast<std::uint64_t>(still + 1),
                                    .pixels = {kSide, kSide},
                                    .area = area,
                                    .draw = [&, area, still](DrawList& drawn) { Fill(drawn, area, colorOf(still)); }});
    list.AddStillPicture(page, area);
  }
  for (const int picture : {1, 2}) {
    painter_.Paint(list);
    const Bitmap shot = painter_.ReadBack();
    for (int still = 0; still < kStills; ++still) {
      SCOPED_TRACE(testing::Message() << "still " << still << ", picture " << picture);
      const Color drawn = colorOf(still) * 255;
      EXPECT_EQ(At(shot, {still * kSide + kSide / 2, 1080 - kSide / 2}),
                (std::array{Round(drawn.r), Round(drawn.g), Round(drawn.b)}));
    }
  }
}

// A still shown texel for pixel is laid on whole pixels, however the view falls between them: it shows its texels as
// they are, and stills side by side meet without a seam. Shown larger, it is sampled smoothly.
TEST_F(Stills, ShownTexelForPixelShowsItsTexelsAsTheyAreOnWholePixels) {
  // Columns a texel wide, white on black: smooth sampling between two of them gives grey.
  const auto stripes = [this](DrawList& still, const Rect& area, int width) {
    Fill(still, area, kBlack);
    for (float x = area.min.x + width; x < area.max.x; x += 2 * width) {
      Fill(still, {Vec2(x, area.min.y), Vec2(x + width, area.max.y)}, kWhite);
    }
  };
  const struct {
    int pixels;
    bool sharp;
  } cases[] = {{kSide, true}, {kSide / 2, false}};
  for (const auto& [pixels, sharp] : cases) {
    SCOPED_TRACE(pixels);
    DrawList list;
    list.view.offset = Vec2(0.3f, 0.4f);
    for (const float left : {0, kSide}) {
      const Rect area{Vec2(left, 0), Vec2(left + kSide, kSide)};
      const int page = list.AddStill({.key = static_cast<std::uint64_t>(pixels + left),
                                      .pixels = {pixels, pixels},
                                      .area = area,
                                      .draw = [&, area](DrawList& still) { stripes(still, area, kSide / pixels); }});
      list.AddStillPicture(page, area);
    }
    painter_.Paint(list);
    const Bitmap shot = painter_.ReadBack();
    const int row = 1080 - kSide / 2;
    int greys = 0, repeats = 0;
    for (int x = 2; x < 2 * kSide - 2; ++x) {
      const int red = At(shot, {x, row})[0];
      greys += red != 0 && red != 255;
      repeats += red == At(shot, {x - 1, row})[0];
    }
    if (sharp) {
      EXPECT_EQ(greys, 0) << "texels mixed with their neighbours";
      EXPECT_EQ(repeats, 0) << "a column shown twice, or one left out, as at a seam";
    } else {
      EXPECT_GT(greys, kSide) << "a still shown larger is sampled smoothly";
    }
  }
}

// Where an opaque cover hides the stills below it, they are not drawn there, and the picture is the same but for the
// rounding of colours at the cuts: with the stills shaded at their corners and letting the background through, as under
// a vignette, and the cover over the seam between two of them, across their cells' diagonals and off their grid.
TEST_F(Stills, LeftOutUnderAnOpaqueCoverTheyShowTheSame) {
  const Rect cover{Vec2(20.5f, 9.25f), Vec2(101, 70)};
  const Color background = Color::Hex(0x203040);
  const auto paint = [&](bool hidden, bool covered, double& ground) {
    DrawList list;
    list.opaque = list.veiled = true;
    list.background = background;
    list.lightCells = {64, 36};
    for (const float left : {0, kSide}) {
      const Rect area{Vec2(left, 0), Vec2(left + kSide, kSide)};
      const std::size_t first = list.Points().size();
      list.AddStillPicture(list.AddStill({.key = static_cast<std::uint64_t>(left + 1),
                                          .pixels = {kSide, kSide},
                                          .area = area,
                                          .draw =
                                              [&, area](DrawList& still) {
                                                Fill(still, area, Color::Hex(0x40a040));
                                                Fill(still, {area.min, area.Centre()}, Color::Hex(0xc08020));
                                              }}),
                           area);
      int shade = 0;
      for (DrawList::Point& point : list.PointsFrom(first)) {
        point.a = static_cast<std::uint8_t>(150 + 37 * shade++ % 100);
        point.r = point.g = point.b = point.a;
      }
    }
    Fill(list, cover, covered ? kWhite : Color{0, 0, 0, 0});
    if (hidden) list.Hide(cover);
    CoverCut cut;
    ground = 0;
    for (int index = 0; index < Count(list.Batches()); ++index)
      ground += list.StillOn(list.Batches()[index].page) ? cut.CoveredAreaOf(list, index) : 0;
    painter_.Paint(list);
    return painter_.ReadBack();
  };
  double whole = 0, cut = 0, uncovered = 0;
  const Bitmap before = paint(false, true, whole);
  const Bitmap after = paint(true, true, cut);
  const Bitmap hole = paint(true, false, uncovered);
  const Rect hidden = cover.Intersection({kZero, Vec2(2 * kSide, kSide)});
  const double hiddenArea = hidden.Size().x * hidden.Size().y;
  // All of it but the corners of cells that it only just reaches, which are not worth a cut.
  EXPECT_GT(whole - cut, 0.9 * hiddenArea) << "what the cover hides is left out";
  EXPECT_LT(whole - cut, hiddenArea + 0.01) << "and nothing else";
  int far = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i) far += std::abs(before.pixels[i] - after.pixels[i]) > 1;
  EXPECT_EQ(far, 0) << "nothing that shows is lost";
  // Without the cover, the background shows all over it, where the ground was left out, and nowhere else.
  const Color clear = background * 255;
  const auto bareAt = [&](const Bitmap& shot, std::size_t i) {
    return shot.pixels[i] == Round(clear.r) && shot.pixels[i + 1] == Round(clear.g) &&
           shot.pixels[i + 2] == Round(clear.b);
  };
  int bare = 0;
  for (std::size_t i = 0; i < hole.pixels.size(); i += 4) bare += bareAt(hole, i) && !bareAt(before, i);
  const double pixelsPerUnit = double(before.size.x) / kCanvasSize.x;
  const double coverPixels = cover.Size().x * cover.Size().y * pixelsPerUnit * pixelsPerUnit;
  EXPECT_GT(bare, 0.9 * coverPixels);
  EXPECT_LT(bare, coverPixels + 2 * (cover.Size().x + cover.Size().y) * pixelsPerUnit);
}

}  // namespace
