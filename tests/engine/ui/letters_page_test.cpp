#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/textures.h"
#include "engine/ui/screen_ui.h"
#include "engine/ui/text/glyph_atlas.h"
#include "support/engine_test.h"

namespace {

using LettersPage = EngineTest;

constexpr int kPointsPerLetter = 4;
constexpr float kLetterPixels = 40;
/// Most of a shelf of the page a frame, without outlines, which take longest to make.
constexpr int kNewLettersPerFrame = 20;

/// What the page holds under the texels, as it was written.
std::vector<std::uint8_t> PixelsAt(int page, Rect texels) {
  const Vec2 low = glm::min(texels.min, texels.max), high = glm::max(texels.min, texels.max);
  return MemoryPage::Find(page)->Read(Vec2i(low), Vec2i(high - low));
}

std::vector<std::uint8_t> PixelsOf(const GlyphAtlas::Glyph& glyph) { return PixelsAt(glyph.page, glyph.texels); }

/// The pixels under each letter that the list draws.
std::vector<std::vector<std::uint8_t>> LettersDrawn(const DrawList& list) {
  std::vector<std::vector<std::uint8_t>> letters;
  for (const DrawList::Batch& batch : list.Batches()) {
    const auto points = list.Points().subspan(batch.firstPoint, batch.pointCount);
    for (std::size_t first = 0; first + kPointsPerLetter <= points.size(); first += kPointsPerLetter) {
      Rect texels{points[first].texel, points[first].texel};
      for (int corner = 1; corner < kPointsPerLetter; ++corner) {
        texels = {glm::min(texels.min, points[first + corner].texel),
                  glm::max(texels.max, points[first + corner].texel)};
      }
      letters.push_back(PixelsAt(batch.page, texels));
    }
  }
  return letters;
}

TEST_F(LettersPage, ARunOfNewLettersKeepsThePageWithinItsRowsAndEveryLetterLooksAsItWasMade) {
  Build(R"({Canvas: {}, children: {Label: {Box: {size: [400, 60]}, Text: {text: "生命 104/104", size: 40,
            outline: true}}}})");
  GlyphAtlas& atlas = GlyphAtlas::Current();
  const GlyphAtlas::Glyph& early = atlas.Get(U'龍', kLetterPixels, true);
  const std::vector<std::uint8_t> earlyPixels = PixelsOf(early);
  DrawList list;
  DrawScreenUi(list);
  const auto label = LettersDrawn(list);
  ASSERT_EQ(label.size(), 9u);

  const std::uint32_t generation = atlas.Generation();
  char32_t code = U'一';
  int mostRows = 0, filledAfresh = 0;
  // The label stays on the screen while a forty frames each show a shelf of letters never seen before.
  for (int frame = 0; frame < 40; ++frame) {
    const std::uint32_t before = atlas.Generation();
    Frames(1);
    filledAfresh += atlas.Generation() != before;
    list.Clear();
    DrawScreenUi(list);
    for (int i = 0; i < kNewLettersPerFrame; ++i) atlas.Get(code++, kLetterPixels, false);
    ASSERT_EQ(LettersDrawn(list), label) << "frame " << frame;
    mostRows = std::max(mostRows, MemoryPage::Find(atlas.Page())->Size().y);
  }
  // Each time, the letters are asked for again, and then they move.
  EXPECT_GE(filledAfresh, 2 * 2);
  EXPECT_LE(mostRows, GlyphAtlas::kPageRows);

  // A frame that needs more than the page has left grows it for that frame, and the page shrinks back after.
  const int page = atlas.Page();
  for (int i = 0; i < 50 * kNewLettersPerFrame && MemoryPage::Find(page)->Size().y <= GlyphAtlas::kPageRows; ++i) {
    atlas.Get(code++, kLetterPixels, false);
  }
  ASSERT_GT(MemoryPage::Find(page)->Size().y, GlyphAtlas::kPageRows);
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    list.Clear();
    DrawScreenUi(list);
    EXPECT_EQ(LettersDrawn(list), label);
  }
  EXPECT_EQ(atlas.Page(), page);
  EXPECT_EQ(MemoryPage::Find(page)->Size().y, GlyphAtlas::kPageRows);

  // A letter let go long ago is made again as it was.
  EXPECT_NE(atlas.Generation(), generation);
  EXPECT_EQ(PixelsOf(atlas.Get(U'龍', kLetterPixels, true)), earlyPixels);
}

// The page grows by a few rows at a time, as many as its letters need: just past half of its rows, it holds no more.
TEST_F(LettersPage, ThePageGrowsByNoMoreRowsThanItsLettersNeed) {
  GlyphAtlas& atlas = GlyphAtlas::Current();
  const MemoryPage& page = *MemoryPage::Find(atlas.Page());
  int lowest = 0;
  for (char32_t code = U'一'; lowest <= GlyphAtlas::kPageRows / 2; ++code) {
    const GlyphAtlas::Glyph& glyph = atlas.Get(code, kLetterPixels, false);
    ASSERT_EQ(glyph.page, page.Page());
    lowest = std::max(lowest, static_cast<int>(std::max(glyph.texels.min.y, glyph.texels.max.y)));
    ASSERT_GE(page.Size().y, lowest);
  }
  EXPECT_LE(page.Size().y, lowest + GlyphAtlas::kPageRows / 8);
}

TEST_F(LettersPage, SmallLettersFillTheRowsBesideALargeOne) {
  GlyphAtlas& atlas = GlyphAtlas::Current();
  const auto lowestRow = [](const GlyphAtlas::Glyph& glyph) {
    return std::max(glyph.texels.min.y, glyph.texels.max.y);
  };
  const float large = lowestRow(atlas.Get(U'龍', 200, true));
  // Some shelves' worth of small letters, which rows as tall as the large letter's would leave mostly empty.
  float lowest = 0;
  for (char32_t code = U'一'; code < U'一' + 400; ++code) {
    const GlyphAtlas::Glyph& glyph = atlas.Get(code, 16, false);
    ASSERT_EQ(glyph.page, atlas.Page());
    lowest = std::max(lowest, lowestRow(glyph));
  }
  EXPECT_LE(lowest, large);
}

/// The quad of the glyph's whole block, the clear margin and all, from its pen at `pen`, at font size `size`.
void AddWholeBlock(DrawList& list, const GlyphAtlas::Glyph& glyph, Vec2 pen, float size) {
  const float texelsPerUnit = (glyph.texels.max.x - glyph.texels.min.x) / (glyph.area.max.x - glyph.area.min.x);
  // Page rows go down where the area goes up.
  const auto areaAt = [&](Vec2 texel) {
    return glyph.area.min + (texel - glyph.texels.min) * Vec2(1, -1) / texelsPerUnit;
  };
  const Vec2 top(glyph.corner), bottom = top + Vec2(glyph.size);
  const Vec2 low = areaAt({top.x, bottom.y}), high = areaAt({bottom.x, top.y});
  list.AddQuad(
      glyph.page,
      {pen + low * size, pen + Vec2(high.x, low.y) * size, pen + high * size, pen + Vec2(low.x, high.y) * size},
      {{top.x, bottom.y}, bottom, {bottom.x, top.y}, top}, kWhite);
}

void AddDrawn(DrawList& list, const GlyphAtlas::Glyph& glyph, Vec2 pen, float size) {
  const Rect& area = glyph.area;
  const Rect& texels = glyph.texels;
  list.AddQuad(glyph.page,
               {pen + area.min * size, pen + Vec2(area.max.x, area.min.y) * size, pen + area.max * size,
                pen + Vec2(area.min.x, area.max.y) * size},
               {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}}, kWhite);
}

// Around its ink a letter's block is clear: its quad is drawn only as far as smooth sampling reaches the ink, which
// leaves every pixel as the whole block paints it.
TEST_F(LettersPage, ALetterDrawnOverItsInkPaintsAsItsWholeBlock) {
  struct Case {
    float pixels;
    /// Over the size that the letter was made for.
    float shown;
    bool outlined;
  };
  // Each size's letters are drawn from as much as 1.7 texels a pixel down to a magnified few.
  const Case cases[] = {{13.4f, 1, false}, {13.4f, 1, true}, {40, 1, true}, {40, 1.3f, false}, {40, 3, true}};
  Painter painter(Painter::Target::Offscreen, "", {1920, 1080});
  GlyphAtlas& atlas = GlyphAtlas::Current();
  for (const Case& test : cases) {
    DrawList drawn, whole;
    float x = 100.3f;
    for (const char32_t code : std::u32string_view(U"Wg.1-龍")) {
      const GlyphAtlas::Glyph& glyph = atlas.Get(code, test.pixels, test.outlined);
      const float size = test.pixels * test.shown;
      for (const float y : {300.f, 500.7f}) {
        AddDrawn(drawn, glyph, {x, y}, size);
        AddWholeBlock(whole, glyph, {x, y}, size);
      }
      x += size * 1.1f;
    }
    painter.Paint(whole);
    const Bitmap expected = painter.ReadBack();
    painter.Paint(drawn);
    const Bitmap got = painter.ReadBack();
    // The texels between the corners are found a little differently where the corners differ: a level at most.
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) <= 1; };
    EXPECT_TRUE(std::ranges::equal(got.pixels, expected.pixels, near)) << test.pixels << " shown at " << test.shown;
    // Less the background, which both lay.
    EXPECT_LT(painter.Coverage(drawn) - 1, painter.Coverage(whole) - 1) << test.pixels;
  }
}

}  // namespace
