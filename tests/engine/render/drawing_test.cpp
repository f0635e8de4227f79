/*
 * Builds small scenes or bare draw lists and checks what comes out: the order, batches, colours
 * and extent of the quads, and towards the end the pixels of painted pictures. Scene tests draw
 * the stage into one list that the fixture keeps, so points taken from it hold until the next
 * draw. Many tests give each quad a number in its red channel and read the numbers back in drawing
 * order. Joining and sorting are compared with slower models written out in the tests, with fixed
 * seeds so that a failing round can be repeated.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <tuple>

#include "engine/assets/sprite.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/particle_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/stage.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/clock.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;

class Drawing : public EngineTest {
 protected:
  // Draws afresh on each call and hands out the same list, so a change to the scene shows at once
  // and an earlier result is replaced.
  const DrawList& Draw() {
    Stage::Current().Draw(list_);
    return list_;
  }

  /// A sprite that can be told from others by its red channel.
  Node* Marked(int mark, Vec2 position, const std::string& fields = "") {
    Node* node = Build("SpriteRenderer: {sprite: white@actors, " + fields + "}");
    // Colours are floats here and bytes in the points: mark 7 goes in as 7/255 and comes back as
    // 7. Marks must therefore stay between 0 and 255.
    node->Get<SpriteRenderer>()->color.r = mark / 255.f;
    node->SetPosition(position);
    return node;
  }

  /// Of every quad, back to front.
  std::vector<int> Marks() {
    std::vector<int> marks;
    const auto points = Draw().Points();
    // Takes the first corner of each group of four points, so it is meant for scenes made of quads
    // alone.
    for (std::size_t i = 0; i < points.size(); i += 4) marks.push_back(points[i].r);
    return marks;
  }

  /// The part of the world that has been drawn on.
  Rect Extent() {
    const auto points = Draw().Points();
    if (points.empty()) return {};
    // Grown from the first point and not from an empty rectangle, so the origin is not counted in
    // unless something reaches it.
    Rect extent = Rect::Around(points[0].position, kZero);
    for (const DrawList::Point& point : points) extent = extent.Including(point.position);
    return {Camera::MainView().FromCanvas(extent.min), Camera::MainView().FromCanvas(extent.max)};
  }

  // For shapes whose points do not come in fours, the number tells no more than whether something
  // was drawn.
  int Quads() { return Count(Draw().Points()) / 4; }

  /// A memory page of one white and one clear pixel, drawn as a sprite above the middle of a grey view.
  MemoryPage& ShowWhiteToClear() {
    MemoryPage& page = MemoryPage::Create({2, 1});
    page.Write({0, 0}, {2, 1}, std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0, 0, 0});
    // At 4 units a side and 80 pixels a unit, the sprite covers x 800 to 1120 around y 220 of a
    // 1920x1080 picture. White and clear meet at x 960, which is where the tests look for the
    // half-way colour.
    whiteToClear_ = {.page = page.Page(), .width = 2, .height = 1, .size = {4, 4}};
    Build("Camera: {background: '#c0c0c0'}");
    Build("{position: [0, 4], SpriteRenderer: {}}")->Get<SpriteRenderer>()->SetSprite(&whiteToClear_);
    return page;
  }

 private:
  DrawList list_;
  // Kept by the fixture because the renderer is given its address and is drawn after
  // ShowWhiteToClear has returned.
  Sprite whiteToClear_;
};

/// The red channel of a 1920x1080 picture's pixel.
std::uint8_t RedAt(const Bitmap& picture, int x, int y) { return picture.pixels.at((y * 1920 + x) * 4); }

// Among the actors the higher one is drawn first, whatever its order: 2 at height 2 comes before 3
// at height 1, and 5 at -1 comes last despite order -9. Mark 4 stands at 3 but sorts with 3's
// node, and its order then puts it after 3. On Overlay the order decides, so 7 follows 6 although
// it is higher.
TEST_F(Drawing, LayersComeFirstThenHeightAmongActorsAndOrderElsewhere) {
  Marked(7, {0, 5}, "sortingLayer: Overlay, order: 1");
  Marked(6, {0, -5}, "sortingLayer: Overlay");
  Marked(5, {0, -1}, "order: -9");
  Node* body = Marked(3, {0, 1});
  Marked(4, {0, 3}, "order: 1")->Get<SpriteRenderer>()->sortWith = body;
  Marked(2, {0, 2}, "order: 9");
  Node* ground = Marked(1, {0, -5}, "sortingLayer: Ground");
  EXPECT_THAT(Marks(), ElementsAre(1, 2, 3, 4, 5, 6, 7));

  // The stage has already drawn this sprite once, so an order kept from that picture would be out
  // of date.
  ground->Get<SpriteRenderer>()->sortingLayer = "Labels";
  EXPECT_THAT(Marks(), ElementsAre(2, 3, 4, 5, 6, 7, 1)) << "a layer changed while shown";
}

TEST_F(Drawing, BatchesAreJoinedOnlyPastWhatTheyDoNotCover) {
  DrawList list, part;
  list.StartPart(part);
  int mark = 0;
  const auto add = [&](const char* sprite, float x) {
    part.AddSprite(*NeedSprite(sprite), Rect::Around({x, 50}, {10, 10}), {++mark / 255.f, 0, 0, 1});
  };
  for (const float x : {100, 200, 300}) {
    add("white@ui", x);
    add("white@icons", x);
  }
  // Reaches from 95 to 115 and so covers both sprites at 100. Moved into the first batch, it would
  // be painted before mark 2, which it has to hide, so it stays in a batch of its own.
  add("white@ui", 105);
  list.AddJoined(part);

  std::vector<std::vector<int>> batches;
  for (const DrawList::Batch& batch : list.Batches()) {
    std::vector<int>& marks = batches.emplace_back();
    // A quad has six indices, counted from the first point of its batch, so every sixth one leads
    // to the mark of the next quad.
    for (int i = 0; i < batch.indexCount; i += 6) {
      marks.push_back(list.Points()[batch.firstPoint + list.Indices()[batch.firstIndex + i]].r);
    }
  }
  EXPECT_THAT(batches, ElementsAre(ElementsAre(1, 3, 5), ElementsAre(2, 4, 6), ElementsAre(7)));
}

TEST_F(Drawing, JoiningBatchesKeepsWhatCoversWhatInFrontAndLeavesWhatComesBeforeTheFirstAlone) {
  // Random rows of quads of three pages, two blends and two clips, many covering others, drawn into a list up to a
  // random quad and the rest into a part that is joined onto it, must come out as the rule has it: each batch of the
  // part goes into the first batch of its kind that follows the batches of everything it covers.
  struct Quad {
    int mark = 0, kind = 0;
    Rect area;
  };
  struct Expected {
    int kind = 0;
    std::vector<int> marks;
    bool operator==(const Expected&) const = default;
  };
  const char* pages[] = {"white@ui", "white@icons", "white@actors"};
  const Rect clips[] = {kCanvas, {{0, 0}, {200, 200}}};
  // Three pages, two blends and two clips are packed into one number as page + 3 * multiply + 6 *
  // clip. Kind 10 is page 1, multiplied, under the second clip.
  constexpr int kKinds = 12;
  // Finds the kind of a finished batch by trying them all. The -1 for no match equals no expected
  // kind, so the comparison fails.
  const auto kindOf = [&](int page, bool multiply, const Rect& clip) {
    for (int kind = 0; kind < kKinds; ++kind) {
      if (NeedSprite(pages[kind % 3])->page == page && (kind / 3 % 2 == 1) == multiply && clips[kind / 6] == clip) {
        return kind;
      }
    }
    return -1;
  };
  Random random(5);
  for (int round = 0; round < 60; ++round) {
    DrawList list, part;
    std::vector<Quad> quads;
    DrawList* target = &list;
    const int before = random.Int(0, 6), count = random.Int(1, 40);
    for (int i = 0; i < before + count; ++i) {
      // The part starts once the list has its first quads, and with `before` at 0 it starts on an
      // empty list.
      if (i == before) {
        list.StartPart(part);
        target = &part;
      }
      // Runs of one kind are common, as they are in a real picture, and the part may start with the list's last.
      const int kind = i > 0 && random.Int(0, 3) == 0 ? quads.back().kind : random.Int(0, kKinds);
      // Centres lie 10 apart while half widths run from 2 to 8 and half heights are 6. Neighbours
      // in a row overlap at half widths such as 6 and 5, but quads 20 apart never do, so both
      // answers come up often.
      const Vec2 centre(random.Int(0, 30) * 10.f, random.Int(0, 4) * 10.f);
      const Quad& quad = quads.emplace_back(i + 1, kind, Rect::Around(centre, Vec2(random.Int(2, 9), 6)));
      target->clip = clips[kind / 6];
      target->AddSprite(*NeedSprite(pages[kind % 3]), quad.area, {quad.mark / 255.f, 0, 0, 1},
                        kind / 3 % 2 ? Blend::Multiply : Blend::Normal);
    }
    list.clip = part.clip = kCanvas;
    list.AddJoined(part);

    // A piece is a run of quads of one kind, which is what a batch is before any joining. Its
    // bounds surround the whole run.
    std::vector<Expected> pieces, expected;
    std::vector<Rect> bounds;
    for (int i = 0; i < Count(quads); ++i) {
      const Quad& quad = quads[i];
      if (i == 0 || quad.kind != quads[i - 1].kind) {
        pieces.push_back({quad.kind, {}});
        bounds.push_back(quad.area);
      }
      pieces.back().marks.push_back(quad.mark);
      bounds.back() = bounds.back().Including(quad.area.min).Including(quad.area.max);
    }
    int prefix = 0;
    // The part's first quads of the list's last kind are drawn into the list's last batch, and stay there.
    int glued = before;
    while (before > 0 && glued < Count(quads) && quads[glued].kind == quads[before - 1].kind) ++glued;
    // Counts the pieces that stay where they are. With kinds 4, 4, 7 in the list and 7, 2 in the
    // part, four quads are glued and two pieces, the 4s and the 7s, form the prefix.
    for (int i = 0; i < glued; ++i) prefix += i == 0 || quads[i].kind != quads[i - 1].kind;
    // For each piece after the prefix, the piece whose batch it ends up in. A piece that starts a
    // batch leads itself.
    std::vector<int> leaders;
    for (int piece = prefix; piece < Count(pieces); ++piece) {
      int after = prefix;
      for (int earlier = prefix; earlier < piece; ++earlier) {
        // The piece has to be painted after everything it covers, so it may not go before the
        // furthest batch that holds any of it. That batch itself is allowed, as quads keep their
        // order within a batch.
        if (bounds[earlier].Overlaps(bounds[piece])) after = std::max(after, leaders[earlier - prefix]);
      }
      int leader = after;
      // Looks onwards for the first batch of the same kind. If there is none, the search ends at
      // the piece itself, which then starts a batch.
      while (leader < piece && (leaders[leader - prefix] != leader || pieces[leader].kind != pieces[piece].kind)) {
        ++leader;
      }
      leaders.push_back(leader);
    }
    expected.assign(pieces.begin(), pieces.begin() + prefix);
    for (int leader = prefix; leader < Count(pieces); ++leader) {
      // Pieces are gathered in their old order, so marks within one batch keep the order in which
      // they were drawn.
      for (int piece = leader; piece < Count(pieces); ++piece) {
        if (leaders[piece - prefix] != leader) continue;
        if (expected.empty() || expected.back().kind != pieces[piece].kind)
          expected.push_back({pieces[piece].kind, {}});
        std::ranges::copy(pieces[piece].marks, std::back_inserter(expected.back().marks));
      }
    }

    std::vector<Expected> joined;
    for (const DrawList::Batch& batch : list.Batches()) {
      // Page, blend and clip are turned back into a kind, so a batch joined under the wrong clip
      // is found as well.
      Expected& got = joined.emplace_back(kindOf(batch.page, batch.multiply, batch.clip));
      for (int i = 0; i < batch.indexCount; i += 6) {
        got.marks.push_back(list.Points()[batch.firstPoint + list.Indices()[batch.firstIndex + i]].r);
      }
    }
    ASSERT_EQ(joined, expected) << "round " << round;
  }
}

TEST_F(Drawing, APartPutsPlainShapesOnTheListsLastPageAndKeepsItsStillsApart) {
  DrawList list, part;
  const Sprite& icon = *NeedSprite("white@icons");
  // This still gets no picture, so it adds no batch; it is there to take the first place among the
  // list's stills.
  list.AddStill({.key = 1, .pixels = {8, 8}, .area = {kZero, {8, 8}}});
  list.AddSprite(icon, Rect::Around({10, 10}, {4, 4}));
  list.StartPart(part);
  EXPECT_EQ(part.SolidPage(), icon.page) << "a part that is still empty follows the list";
  const int still = part.AddStill({.key = 2, .pixels = {8, 8}, .area = {kZero, {8, 8}}});
  part.AddStillPicture(still, {{2, 2}, {6, 6}});
  EXPECT_EQ(part.SolidPage(), 0) << "a still's page takes no plain shapes";
  part.AddSprite(icon, Rect::Around({40, 10}, {4, 4}));
  list.AddJoined(part);

  ASSERT_EQ(list.Batches().size(), 3u);
  // The part's still was the first of its own list but is the second here, so its page has to be
  // renumbered on joining. Without that, the lookup would find key 1.
  const Still* shown = list.StillOn(list.Batches()[1].page);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->key, 2u) << "the part's still comes after the list's";
  // The quad reaches 4 to each side of its centre, so its left edge is at 40 - 4 = 36, which shows
  // that this is the part's icon and not the list's.
  EXPECT_EQ(list.Points()[list.Batches()[2].firstPoint].position.x, 36);
}

TEST_F(Drawing, EachQuadKeepsItsOwnColourWhenColoursComeBackAndGoAndBlendsChange) {
  // Faint red and faint blue differ from red and blue in their last channels only.
  constexpr Color kRed{1, 0, 0, 1}, kHalfGreen{0, 1, 0, 0.5f}, kBlue{0, 0, 1, 0.25f};
  constexpr Color kFaintRed{1, 0, 0, 0.5f}, kFaintBlue{0, 0, 0.5f, 0.25f};
  const std::pair<Color, Blend> colours[] = {
      {kRed, Blend::Normal},       {kHalfGreen, Blend::Normal},   {kRed, Blend::Normal},
      {kHalfGreen, Blend::Normal}, {kHalfGreen, Blend::Additive}, {kHalfGreen, Blend::Normal},
      {kBlue, Blend::Normal},      {kRed, Blend::Normal},         {kRed, Blend::Normal},
      {kBlue, Blend::Additive},    {kBlue, Blend::Normal},        {kHalfGreen, Blend::Normal},
      {kFaintRed, Blend::Normal},  {kRed, Blend::Normal},         {kFaintBlue, Blend::Normal},
      {kBlue, Blend::Normal},
  };
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  DrawList list;
  for (const auto& [colour, blend] : colours) list.AddQuad(0, corners, corners, colour, blend);
  ASSERT_EQ(list.Points().size(), 4 * std::size(colours));
  for (std::size_t quad = 0; quad < std::size(colours); ++quad) {
    // The same quad in a list of its own has no earlier colour that could be carried over, so it
    // gives the bytes to expect.
    DrawList alone;
    alone.AddQuad(0, corners, corners, colours[quad].first, colours[quad].second);
    for (int corner = 0; corner < 4; ++corner) {
      const DrawList::Point& got = list.Points()[4 * quad + corner];
      const DrawList::Point& want = alone.Points()[corner];
      EXPECT_EQ(std::tie(got.r, got.g, got.b, got.a), std::tie(want.r, want.g, want.b, want.a)) << "quad " << quad;
    }
  }
}

/// A point as its bits, so that a sign of zero or a last bit that is rounded otherwise shows.
std::array<std::uint32_t, 5> Bits(const DrawList::Point& point) {
  // Compiles only while a point is exactly 20 bytes, four floats and four colour bytes, so a new
  // field needs a larger array here.
  return std::bit_cast<std::array<std::uint32_t, 5>>(point);
}

TEST_F(Drawing, QuadsAddedTogetherAreTheQuadsAddedOneByOne) {
  // Runs on one page are given room at once: the runs' batches, and each quad's indices, must come out as they would,
  // and each point to the bit, however the corners are worked out.
  const DrawList::Upright quads[] = {
      {0, {{-1, -2}, {3, 4}}, {{0, 8}, {8, 0}}, kWhite},
      {0, {{2, 0}, {5, 1}}, {{8, 8}, {16, 0}}, Color{1, 0, 0, 0.5f}},
      {1, {{0, 0}, {1, 1}}, {{0, 4}, {4, 0}}, kWhite},
      {1, {{-3, 1}, {-0.f, 2}}, {{4, 4}, {8, 0}}, kWhite},
      {0, {{1, 1}, {2, 2}}, {{16, 8}, {24, 0}}, Color{0, 0, 1, 1}},
      {0, {{0.1f, -0.3f}, {0.7f, 1e-3f}}, {{3.5f, 9}, {7.25f, 1}}, Color{0.3f, 0.6f, 0.9f, 0.2f}},
  };
  const Color tint{0.5f, 1, 1, 0.75f};
  // `right` has to be the direction that belongs to `rotation`, as both describe the same turn.
  // The set holds unturned, mirrored, shrunk and turned placements, and a negative zero whose sign
  // can get lost.
  const Transform placements[] = {
      {},
      {.position = {10, -4}, .scale = {2, -0.5f}},
      {.position = {1, 2}, .scale = {1.5f, 1.5f}, .rotation = 30, .right = DirectionOf(30)},
      {.position = {-0.f, 0.3f}, .scale = {-1, 0.7f}, .rotation = 90, .right = {0, 1}},
      {.position = {0.1f, 0}, .scale = {0.02f, 0.02f}, .rotation = 200, .right = DirectionOf(200)},
  };
  const View views[] = {{.scale = 3, .offset = {7, 5}}, {.scale = 0.37f, .offset = {-0.f, 0}}};
  std::vector<std::pair<Transform, View>> cases;
  for (const Transform& at : placements) {
    for (const View& view : views) cases.emplace_back(at, view);
  }
  for (const auto& [at, view] : cases) {
    DrawList together, alone;
    for (DrawList* list : {&together, &alone}) list->view = view;
    // Both lists start with the same quad on page 0, so the run has to extend a batch that already
    // has points and indices, not just fill an empty list.
    alone.AddQuad(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kWhite);
    together.AddQuad(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kWhite);
    together.AddQuads(quads, at, tint);
    for (const DrawList::Upright& quad : quads) {
      const Rect& part = quad.part;
      const Rect& texels = quad.texels;
      // The reference moves each corner through the transform on its own, the plain way of doing
      // what AddQuads does for the whole run.
      alone.AddQuad(quad.page,
                    {at.ToWorld(part.min), at.ToWorld({part.max.x, part.min.y}), at.ToWorld(part.max),
                     at.ToWorld({part.min.x, part.max.y})},
                    {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}},
                    quad.color * tint);
    }
    ASSERT_EQ(together.Points().size(), alone.Points().size());
    for (std::size_t i = 0; i < alone.Points().size(); ++i) {
      const DrawList::Point &got = together.Points()[i], &want = alone.Points()[i];
      EXPECT_EQ(Bits(got), Bits(want)) << "point " << i << " turned " << at.rotation << " seen at " << view.scale;
    }
    EXPECT_THAT(together.Indices(), testing::ElementsAreArray(alone.Indices()));
    ASSERT_EQ(together.Batches().size(), alone.Batches().size());
    for (std::size_t i = 0; i < alone.Batches().size(); ++i) {
      const DrawList::Batch &got = together.Batches()[i], &want = alone.Batches()[i];
      EXPECT_EQ(std::tie(got.page, got.firstPoint, got.pointCount, got.firstIndex, got.indexCount),
                std::tie(want.page, want.firstPoint, want.pointCount, want.firstIndex, want.indexCount))
          << "batch " << i;
    }
  }
}

// With height, layer and order all equal, the order of creation decides. Filling the gap with the
// last sprite would give 4, 2, 3.
TEST_F(Drawing, EqualsKeepTheirOrderWhenOneGoes) {
  Node* first = Marked(1, kZero);
  for (int mark : {2, 3, 4}) Marked(mark, kZero);
  first->SetActive(false);
  EXPECT_THAT(Marks(), ElementsAre(2, 3, 4));
}

TEST_F(Drawing, TheStageDrawsWhatAskingEveryRendererAfreshWouldDrawInTheSameOrder) {
  // Sprites are moved, resized, turned, hidden, re-enabled and re-layered between pictures, and each picture must be
  // the one that comes of asking every sprite whether it is in view and sorting those that are by the rule.
  Build("{position: [3, -2], Camera: {}}");
  // Worked out once, as the camera stays where it is for the whole test.
  const Rect view = {Camera::MainView().FromCanvas(kZero), Camera::MainView().FromCanvas(kCanvasSize)};
  const Name layers[] = {"Ground", "Actors", "Overlay"};
  const Sprite* pictures[] = {NeedSprite("white@actors"), NeedSprite("white@effects")};
  Random random(11);
  const auto anywhere = [&] {
    // On a grid, so that equal heights are really equal and the order among them decides.
    return Vec2(random.Int(-80, 81), random.Int(-60, 61)) * 0.25f + view.Centre();
  };
  std::vector<SpriteRenderer*> sprites;
  // 150 marks fit into the red byte, so each sprite can be told from all the others.
  for (int mark = 1; mark <= 150; ++mark) sprites.push_back(Marked(mark, anywhere())->Get<SpriteRenderer>());

  const auto expected = [&] {
    std::vector<const SpriteRenderer*> shown;
    for (const SpriteRenderer* sprite : sprites) {
      // Asks each sprite directly, so nothing the stage remembers from earlier rounds can enter
      // the expected picture.
      if (sprite->Running() && sprite->visible && sprite->Touches(view)) shown.push_back(sprite);
    }
    // Compares layer, height, order, page and serial in that turn. Height is negated because
    // higher actors come first, and it is 0 on other layers, where order then decides. The serial
    // settles what is still equal.
    const auto rank = [](const SpriteRenderer* sprite) {
      const Name layer = sprite->sortingLayer;
      const float height = layer == Name("Actors") ? -sprite->node->Position().y : 0;
      return std::tuple(Stage::Current().LayerIndex(layer), height, sprite->order, sprite->Page(), sprite->Serial());
    };
    std::ranges::sort(shown, [&](auto* a, auto* b) { return rank(a) < rank(b); });
    std::vector<int> marks;
    // Half is added before cutting because a mark that went through a float may come back as
    // 6.9999 instead of 7.
    for (const SpriteRenderer* sprite : shown) marks.push_back(Cut(sprite->color.r * 255 + 0.5f));
    return marks;
  };

  for (int round = 0; round < 40; ++round) {
    for (SpriteRenderer* sprite : sprites) {
      Node* node = sprite->node;
      // The upper bound is left out, so the numbers run from 0 to 11. Two of the twelve change
      // nothing, which leaves some sprites untouched between pictures.
      switch (random.Int(0, 12)) {
        case 0: node->SetPosition(anywhere()); break;
        case 1: node->Move(Vec2(random.Int(-4, 5), random.Int(-4, 5)) * 0.25f); break;
        case 2: sprite->SetSize(Vec2(random.Float(0.2f, 6))); break;
        case 3: sprite->SetOffset(Vec2(random.Float(-9, 9), random.Float(-9, 9))); break;
        case 4: node->SetScale(random.Float(-3, 3)); break;
        case 5: sprite->SetSprite(pictures[random.Int(0, 2)]); break;
        case 6: sprite->visible = !sprite->visible; break;
        case 7: node->SetActive(!node->Active()); break;
        case 8: sprite->sortingLayer = layers[random.Int(0, 3)]; break;
        case 9: sprite->order = random.Int(-2, 3); break;
        default: break;
      }
    }
    EXPECT_EQ(Marks(), expected()) << "round " << round;
  }
}

TEST_F(Drawing, OnlyWhatTheCameraCanSeeIsDrawn) {
  Build("{position: [100, 0], Camera: {}}");
  Marked(1, {100, 0});
  Marked(2, kZero);
  Marked(3, {100, 0}, "visible: false");
  // The node is well below the view, but its offset puts the picture at -2, so it has to be judged
  // by where the picture is.
  Marked(4, {100, -20}, "offset: [0, 18]");
  // Scaled to 80 units wide and mirrored, it reaches from x 90 to 170 and so into the view, though
  // its centre is far outside. The negative scale must not turn its extent inside out.
  Marked(5, {130, -30})->SetScale(-80 / NeedSprite("white@actors")->size.x);
  EXPECT_THAT(Marks(), ElementsAre(1, 4, 5));
}

// Glows, added sprites and ordinary ones lie mixed over each other here, so a change of blend
// alone must not cost a draw call.
TEST_F(Drawing, ACrowdWithMixedEffectsTakesAHandfulOfDrawCalls) {
  for (int i = 0; i < 60; ++i) {
    const Vec2 place = GameRandom().InUnitCircle() * 6.f;
    Marked(1, place);
    Build(Format(R"(
SpriteRenderer: {{sprite: white@{0}, additive: {1}, sortingLayer: PlayerBulletLayer}}
LineRenderer: {{points: [[0, 0], [1, 1]], glow: 3}}
ParticleSystem: {{sprite: white@effects, burst: 3}})",
                 i % 2 ? "effects" : "heroes", i % 3 == 0))
        ->SetPosition(place);
  }
  Frames(2);
  EXPECT_LE(Draw().Batches().size(), 3u);
}

// The sprite at -5 is 10 units from the light, beyond its outer radius of 4, so the ambient
// quarter takes 200 down to 50. The one at (5, -1) is 1 unit away, inside the inner radius of 2,
// and keeps its 200.
TEST_F(Drawing, DarknessDimsActorsOutsideALightButNeverWarnings) {
  Build("AmbientLight: {intensity: 0.25}");
  Build("{position: [5, 0], PointLight: {innerRadius: 2, outerRadius: 4}}");
  Marked(200, {-5, 0}, "sortingLayer: UILayer");
  Marked(200, {-5, 0});
  Marked(200, {5, -1});
  const auto points = Draw().Points().last(12);
  EXPECT_THAT((std::vector<int>{points[0].r, points[4].r, points[8].r}), ElementsAre(200, 50, 200));
}

TEST_F(Drawing, ParticlesLiveOnGameTimeAndLeaveTheRunAlone) {
  // Effects must not draw from the game's random numbers, or showing them would change how a run
  // goes on.
  const auto seed = GameRandom().State();
  auto* effect = Build(R"(
ParticleSystem: {sprite: white, burst: 5, lifetime: 1, duration: 0.1, playOnEnable: false}
children:
  Sparks: {ParticleSystem: {sprite: white, rate: 20, lifetime: [1, 1.2], duration: 0.49, playOnEnable: false}})")
                     ->Get<ParticleSystem>();
  Frames(2);
  EXPECT_EQ(Quads(), 0);
  effect->Play();
  Wait(0.8f);
  Clock::SetScale(0);
  Wait(2);
  // The 5 of the burst and 10 sparks, one every 0.05 seconds for 0.49 seconds. All live for at
  // least a second of game time, and at 0.8 seconds the clock was stopped, so waiting longer ages
  // none of them.
  EXPECT_EQ(Quads(), 15);
  Clock::SetScale(1);
  // Brings game time to 1.8 seconds. The last spark is born before 0.49 and lives at most 1.2, so
  // all have gone by 1.69.
  Wait(1);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(GameRandom().State(), seed);
}

TEST_F(Drawing, OnlyLocalParticlesFollowTheirNodeAndAllGrowWithIt) {
  for (const bool local : {false, true}) {
    Node* node = Build(
        Format("{{scale: 2, ParticleSystem: {{sprite: white, burst: 1, speed: 0, size: 1, local: {0}}}}}", local));
    Frames(2);
    node->Move({3, 0});
    // Size 1 at scale 2 reaches 1 to each side. A local particle moves along to 3, so its left
    // edge is at 2; the other stays at the origin, with its edge at -1.
    EXPECT_NEAR(Extent().min.x, local ? 2 : -1, 0.01f);
    // Hidden, so that the next round measures its own particle alone.
    node->SetActive(false);
  }
}

TEST_F(Drawing, ABandIsClearAtItsEdgesAndItsRibsOwnColourAlongItsMiddle) {
  Build("LineRenderer: {points: [[0, 0], [3, 0]], width: 1, startColor: '#ff0000', endColor: '#0000ff', glow: 2}");
  const DrawList& list = Draw();
  // Each coat has two ribs and three more round each end, of five points each: the glow, which is additive, and then
  // the band.
  constexpr int kRibs = 8, kPerRib = 5;
  const auto points = list.Points();
  ASSERT_EQ(Count(points), 2 * kRibs * kPerRib);
  const auto bytes = [&](int coat, int rib, int across) {
    // Points are stored coat by coat, rib by rib and then across the band: 0 and 4 are the edges,
    // 1 and 3 the shoulders and 2 the middle.
    const DrawList::Point& point = points[(coat * kRibs + rib) * kPerRib + across];
    return std::vector<int>{point.r, point.g, point.b, point.a};
  };
  for (const int coat : {0, 1}) {
    for (int rib = 0; rib < kRibs; ++rib) {
      EXPECT_THAT(bytes(coat, rib, 0), ElementsAre(0, 0, 0, 0));
      EXPECT_THAT(bytes(coat, rib, 4), ElementsAre(0, 0, 0, 0));
      EXPECT_EQ(bytes(coat, rib, 1), bytes(coat, rib, 3));
    }
  }
  // The glow is lighter towards its shoulders, and covers nothing.
  EXPECT_THAT(bytes(0, 0, 2), ElementsAre(153, 0, 0, 0));
  EXPECT_THAT(bytes(0, 0, 1), ElementsAre(46, 0, 0, 0));
  EXPECT_THAT(bytes(1, 0, 2), ElementsAre(255, 0, 0, 255));
  // The last rib belongs to the far end, so it has the end colour in full.
  EXPECT_THAT(bytes(1, kRibs - 1, 2), ElementsAre(0, 0, 255, 255));
  EXPECT_EQ(bytes(1, 0, 1), bytes(1, 0, 2));
  // Neighbouring ribs are joined by four quads, and nothing else.
  const std::vector<DrawList::Batch>& batches = list.Batches();
  ASSERT_EQ(batches.size(), 1u);
  // Per coat that is 7 gaps between 8 ribs, 4 quads in each gap and 6 indices a quad, 336 for
  // both. Quads joining the glow to the band would raise the number.
  EXPECT_EQ(batches[0].indexCount, 2 * (kRibs - 1) * (kPerRib - 1) * 6);
  for (const int index : list.Indices()) EXPECT_LT(index, 2 * kRibs * kPerRib);
}

// The shot covers 10 units a second and a mark lasts 0.2 seconds, so 2 units of trail remain
// however long it flies. The width is tiny so that it hardly adds to the measured length.
TEST_F(Drawing, ATrailIsAsLongAsItsLifetimeAndDoesNotSurviveThePool) {
  Node* shot = Build("TrailRenderer: {lifetime: 0.2, width: 0.01}");
  for (int i = 0; i < 60; ++i) {
    shot->Move({10 * kFrameSeconds, 0});
    Frames(1);
  }
  EXPECT_NEAR(Extent().Size().x, 2, 0.05f);
  // Switched off, moved and switched on again, as a pooled shot is. A mark left from the first
  // flight would draw a line to the new place.
  shot->SetActive(false);
  shot->SetPosition({-5, 0});
  shot->SetActive(true);
  Frames(3);
  EXPECT_EQ(Quads(), 0);
}

// The view is 24 by 13.5 around the origin. A trail that leaps in one frame leaves two marks far apart, and what lies
// between them is drawn whether or not either mark is in view.
TEST_F(Drawing, ATrailThatLeapsAcrossTheViewIsDrawnAndOneThatPassesItByIsNot) {
  // The corner of the view is at (12, 6.75). The trail from (8, 10) to (16, 3) is at height 6.5
  // when x is 12, just inside. The one from (10, 12) to (16, 4) is still at 9.3 there, although
  // the box around its ends overlaps the view, so comparing boxes is not enough.
  const struct {
    Vec2 from, to;
    bool drawn;
  } cases[] = {
      {{-20, 0}, {20, 0}, true},   // across the middle, both marks beyond the sides
      {{8, 10}, {16, 3}, true},    // across the top right corner
      {{10, 12}, {16, 4}, false},  // past that corner, outside it
      {{-20, 9}, {20, 9}, false},  // along the top, above it
      {{0, 0}, {3, 1}, true},      // wholly inside
  };
  for (const auto& [from, to, drawn] : cases) {
    Node* shot = Build("TrailRenderer: {lifetime: 1, width: 0.2}");
    shot->SetPosition(from);
    // One frame at each place leaves one mark there, so the trail has a single long stretch.
    Frames(1);
    shot->SetPosition(to);
    Frames(1);
    EXPECT_EQ(Quads() > 0, drawn) << from.x << "," << from.y << " to " << to.x << "," << to.y;
    // Destroyed, and given a frame to go, so that it is not counted in the next case.
    Destroy(shot);
    Frames(1);
  }
}

TEST_F(Drawing, ThePointerFindsTheWorldThroughALetterbox) {
  const Camera* camera = Build("{position: [10, 20], Camera: {}}")->Get<Camera>();
  // The picture keeps 16:9 and is centred. In 2560x1080 it is 1920 wide, which leaves 320 on each
  // side; in 960x1000 it is 540 high, which leaves 230 above and below.
  const struct {
    Vec2i window;
    Vec2 topLeftOfPicture;
  } cases[] = {{{1280, 720}, {0, 0}}, {{2560, 1080}, {320, 0}}, {{960, 1000}, {0, 230}}};
  for (const auto& [window, topLeft] : cases) {
    Window::Current().SetSize(window);
    // The top left of the picture is always the same place in the world: half of 24 to the left of
    // 10 and half of 13.5 above 20.
    EXPECT_LT(Distance(camera->ScreenToWorld(Window::Current().ToCanvas(topLeft)), {-2, 26.75f}), 0.001f);
  }
}

TEST_F(Drawing, PixelsBlendWithoutFringesAndFollowChangesToAMemoryPage) {
  MemoryPage& page = ShowWhiteToClear();
  Build("{position: [0, -4], SpriteRenderer: {sprite: white, size: 2, color: '#202020', additive: true}}");

  const Bitmap picture = TakeScreenshot();
  ASSERT_EQ(picture.size, Vec2i(1920, 1080));
  EXPECT_EQ(RedAt(picture, 10, 10), 0xc0);
  // Half white at half cover over 0xc0 gives 127.5 + 96, about 0xe0. Multiplying the colour by its
  // alpha once more would give about 160, a dark fringe.
  EXPECT_NEAR(RedAt(picture, 960, 220), 0xe0, 2) << "half way from white to the background";
  // 0x20 is added to the 0xc0 behind it.
  EXPECT_NEAR(RedAt(picture, 960, 860), 0xe0, 2) << "added light";

  page.Write({0, 0}, {1, 1}, std::vector<std::uint8_t>{0, 0, 0, 255});
  // x 820 is near the left edge, where the second pixel has no share, so the black shows
  // undiluted.
  EXPECT_EQ(RedAt(TakeScreenshot(), 820, 220), 0);
}

// A window and the painter of screenshots each hold the page on a texture of their own.
TEST_F(Drawing, EveryPainterShowsTheChangesToAMemoryPage) {
  MemoryPage& page = ShowWhiteToClear();
  // The painter of screenshots takes up the page before it changes; otherwise it would read the
  // new pixels on first use and prove nothing.
  EXPECT_NEAR(RedAt(TakeScreenshot(), 960, 220), 0xe0, 2);

  Painter window(Painter::Target::Offscreen, "", {1920, 1080});
  const auto paint = [&window] {
    DrawList list;
    list.pixelsPerCanvasUnit = 1080 / kCanvasSize.y;
    Stage::Current().Draw(list);
    window.Paint(list);
    return window.ReadBack();
  };
  EXPECT_NEAR(RedAt(paint(), 960, 220), 0xe0, 2);
  // Two changes, seen by the painters in opposite order. If the first to paint marked the change
  // as done for all, the other would go on showing the old pixel.
  page.Write({0, 0}, {1, 1}, std::vector<std::uint8_t>{0, 0, 0, 255});
  EXPECT_EQ(RedAt(paint(), 820, 220), 0) << "the window, which sees the change first";
  EXPECT_EQ(RedAt(TakeScreenshot(), 820, 220), 0) << "the screenshot, after it";
  page.Write({1, 0}, {1, 1}, std::vector<std::uint8_t>{0, 0, 0, 255});
  EXPECT_EQ(RedAt(TakeScreenshot(), 1100, 220), 0) << "the screenshot, first";
  EXPECT_EQ(RedAt(paint(), 1100, 220), 0) << "the window, after it";
}

// A texture keeps its size, so the page moves to a new one as it grows or shrinks.
TEST_F(Drawing, AMemoryPageThatGrowsOrShrinksShowsItsNewRowsAndKeepsItsOldOnes) {
  MemoryPage& page = ShowWhiteToClear();
  // Shows the second row of the page, which does not exist until the page grows.
  const Sprite black{.page = page.Page(), .y = 1, .width = 2, .height = 1, .size = {4, 4}};
  // Painted once at the old height, so that a texture of that size is in use when the page grows.
  EXPECT_NEAR(RedAt(TakeScreenshot(), 960, 220), 0xe0, 2);

  page.Grow(3);
  page.Write({0, 1}, {2, 1}, std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255});
  Build("{position: [0, -4], SpriteRenderer: {}}")->Get<SpriteRenderer>()->SetSprite(&black);
  const Bitmap grown = TakeScreenshot();
  EXPECT_NEAR(RedAt(grown, 960, 220), 0xe0, 2) << "the first row, where it was";
  EXPECT_EQ(RedAt(grown, 960, 860), 0) << "the row written after it grew";

  // Two of the three rows are left, which are just the two that have been written.
  page.Shrink(2);
  const Bitmap shrunk = TakeScreenshot();
  EXPECT_NEAR(RedAt(shrunk, 960, 220), 0xe0, 2) << "the first row, kept";
  EXPECT_EQ(RedAt(shrunk, 960, 860), 0) << "the second row, kept";
}

// A shot waits for the whole of every page that it draws: pictures lie anywhere on a page, and pages come in many
// widths.
TEST_F(Drawing, AShotShowsPicturesFromAnywhereOnEveryPage) {
  constexpr float kSpacing = 1.5f;
  constexpr int kPixelsPerUnit = 80;
  Build("Camera: {background: '#000000'}");
  const std::vector<std::string>& pages = AtlasPages();
  // Centres the row: five pages would start at -3 and end at 3. At this spacing sixteen fit into
  // the 24 units of the view.
  const float left = -kSpacing * (Count(pages) - 1) / 2;
  for (int i = 0; i < Count(pages); ++i) {
    const std::string x = std::to_string(left + kSpacing * i);
    Build("{position: [" + x + ", 0], SpriteRenderer: {sprite: white@" + pages[i] + "}}");
  }
  const Bitmap picture = TakeScreenshot();
  for (int i = 0; i < Count(pages); ++i) {
    // The same place in pixels, from the middle of the picture: -3 lands at 960 - 240 = 720.
    const int x = 960 + static_cast<int>((left + kSpacing * i) * kPixelsPerUnit);
    EXPECT_EQ(picture.pixels.at((540 * 1920 + x) * 4), 255) << pages[i];
  }
}

// Letters lie between their ink and white, so their page keeps a share and an alpha of each pixel, in half the bytes.
TEST_F(Drawing, APageWithTonesGivesEachPixelTheColourOfItsShareBetweenThem) {
  MemoryPage& page = MemoryPage::Create({3, 1}, MemoryPage::Tones{Color::Hex(0x204060), Color::Hex(0xa0c0e0)});
  ASSERT_EQ(page.BytesPerPixel(), 2);
  // Each pair is a share and an alpha. Share 0 is the first tone, 255 the second, and 128 lies
  // half way: 0x20 + 0x80 * 128 / 255 gives 0x60. The alpha passes through as it is.
  page.Write({0, 0}, {3, 1}, std::vector<std::uint8_t>{0, 255, 255, 128, 128, 7});
  EXPECT_THAT(page.RowsOf({0, 1}).pixels,
              ElementsAre(0x20, 0x40, 0x60, 255, 0xa0, 0xc0, 0xe0, 128, 0x60, 0x80, 0xa0, 7));
  page.Grow(2);
  page.Write({1, 1}, {1, 1}, std::vector<std::uint8_t>{255, 255});
  const Bitmap rows = page.RowsOf({0, 2});
  EXPECT_EQ(rows.size, Vec2i(3, 2));
  EXPECT_THAT(std::vector(rows.pixels.begin(), rows.pixels.begin() + 4), ElementsAre(0x20, 0x40, 0x60, 255))
      << "the first row, kept";
  // The second row starts at byte 12, after three pixels of four bytes. Pixels not written have
  // share 0 and alpha 0, so they read as the first tone, fully clear.
  EXPECT_THAT(std::vector(rows.pixels.begin() + 12, rows.pixels.end()),
              ElementsAre(0x20, 0x40, 0x60, 0, 0xa0, 0xc0, 0xe0, 255, 0x20, 0x40, 0x60, 0))
      << "the new row: clear, but for the pixel written";
}

TEST_F(Drawing, OnlyWholePicturesDecode) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the full length. The data contains zero bytes, and a plain character
  // pointer would end at the first of them.
  constexpr auto kPng =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
      "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xe0\x12\x91\x03"
      "\x00\x00\x68\x00\x3d\x54\x08\xa3\xf7\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv;
  const Sprite* sprite = DecodeSprite(kPng);
  ASSERT_NE(sprite, nullptr);
  EXPECT_THAT(MemoryPage::Find(sprite->page)->RowsOf({0, 1}).pixels, ElementsAre(10, 20, 30, 255));
  // Input that is empty, of another kind or cut short has to give null, not a sprite with part of
  // a picture.
  for (const auto bad : {""sv, "<html>Not found</html>"sv, kPng.substr(0, 45)}) EXPECT_EQ(DecodeSprite(bad), nullptr);
}

}  // namespace
