/*
 * Checks text from the breaking of lines to the points that are drawn. The first tests call
 * Typeset on a bare TextBlock, with no scene, and look at its lines and letters. The later ones
 * build nodes and read the fitted size or a draw list. The last one changes a single label step by
 * step and compares it with a new label of the same look after every step.
 */
#include "engine/ui/text.h"

#include "engine/render/draw_list.h"
#include "engine/render/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_ui.h"
#include "support/engine_test.h"

namespace {

using UiText = EngineTest;

/// The lines, with '|' between them.
std::u32string Lines(const TextBlock& block) {
  // A line is a half-open range of indices into the block's letters. The space at which a line
  // breaks is in neither line, so it does not show up here.
  std::u32string all;
  for (const TextBlock::Line& line : block.lines) {
    // The bar goes before every line but the first, so an empty line in the middle appears as two
    // bars.
    if (&line != block.lines.data()) all += '|';
    for (int i = line.first; i < line.end; ++i) all += block.letters[i].code;
  }
  return all;
}

TEST_F(UiText, LinesBreakWhereAReaderExpectsAndBadInputIsShown) {
  // Four Chinese characters fit in the width used below. A full stop may not begin a line, so it
  // takes the character before it along; an opening bracket and the digits of a number stay with
  // what follows. A surplus closing tag vanishes, an unknown tag is shown as text, and each broken
  // UTF-8 sequence becomes one question mark.
  const std::pair<const char*, std::u32string> cases[] = {
      {"one two three", U"one two|three"},
      {"a\n\nb", U"a||b"},
      {"mmmmmm", U"mmmm|mm"},
      {"一二三四五", U"一二三四|五"},
      {"一二三四。五", U"一二三|四。五"},
      {"一二三（四）", U"一二三|（四）"},
      {"一二三100", U"一二三|100"},
      {"<color=red>a</color></color><size=9>b", U"ab"},
      {"1<2<x>", U"1<2<x>"},
      {"a\xe4\xb8z\xff", U"a?z?"},
      {"", U""},
  };
  for (const auto& [text, lines] : cases) {
    TextBlock block;
    Typeset(text, {.size = 10, .width = 42}, block);
    EXPECT_EQ(Lines(block), lines) << text;
  }
}

TEST_F(UiText, TagsNest) {
  TextBlock block;
  // The letters a to d have the indices 0 to 3. Closing the inner colour brings red back for c,
  // while the size of 40 is still open.
  Typeset("<color=#FF0000>a<size=40><color=#00ff00>b</color>c</size></color>d", {.size = 20}, block);
  EXPECT_EQ(block.letters[1].color, Color::Hex(0x00ff00));
  EXPECT_EQ(block.letters[2].color, Color::Hex(0xff0000));
  EXPECT_EQ(block.letters[2].size, 40);
  // Outside all tags a letter holds no colour at all, not a copy of some default.
  EXPECT_EQ(block.letters[3].color, std::nullopt);
  EXPECT_EQ(block.letters[3].size, 20);
}

TEST_F(UiText, ShrinksToFitButKeepsItsSizeInABoxOfItsPreferredHeight) {
  Text* text = Build("{Box: {size: [200, 60]}, Text: {size: 40, text: Hurls a row of fireballs}}")->Get<Text>();
  EXPECT_LT(text->Block().letters[0].size, 30);
  EXPECT_LE(text->Block().size.x, 200);

  // The box takes the height that the text needs at its full size, so the shrinking is undone.
  text->FitHeight();
  EXPECT_EQ(text->Block().letters[0].size, 40);

  text->Set(std::string(5000, 'x'));
  // So many letters cannot fit, and the shrinking stops at 22 instead of going on towards nothing.
  EXPECT_EQ(text->Block().letters[0].size, 22);
}

TEST_F(UiText, EnglishAndChineseAreDrawnInsideTheirBoxInOneBatch) {
  Build(
      R"({Canvas: {}, children: {Label: {Box: {size: [300, 60]}, Text: {text: "Fjord 火球", size: 40, outline: true}}}})");
  DrawList list;
  DrawScreenUi(list);
  EXPECT_EQ(list.Batches().size(), 1u);
  // Seven visible letters with four points each: the space draws nothing and the outline adds no
  // points.
  EXPECT_EQ(list.Points().size(), 7u * 4);
  for (const DrawList::Point& point : list.Points()) {
    // The extents are half of the 300 by 60 box.
    EXPECT_TRUE(Rect::Around(kCanvas.Centre(), {150, 30}).Contains(point.position));
  }
}

TEST_F(UiText, AWorldLabelFadedToNothingDrawsNothingAndShowsAgainOnceItsFadeReturns) {
  Node* label = Build(R"({WorldCanvas: {}, FadeGroup: {}, children: {Words: {Text: {text: "-12", size: 22}}}})");
  FadeGroup* group = label->Get<FadeGroup>();
  DrawList list;
  // The list is reused without being cleared; a count of 0 after a full picture relies on Draw
  // starting it anew.
  const auto drawn = [&] {
    Stage::Current().Draw(list);
    return list.Points().size();
  };
  const std::size_t shown = drawn();
  ASSERT_GT(shown, 0u);
  // An alpha below zero must act like zero.
  for (const float alpha : {0.f, -1.f}) {
    group->alpha = alpha;
    EXPECT_EQ(drawn(), 0u) << alpha;
  }
  group->alpha = 0.5f;
  // Fading changes how the points look, not how many there are.
  EXPECT_EQ(drawn(), shown);
}

/// A label on a canvas of its own.
std::string Label(const std::string& text, int size, bool outline, float scale,
                  const std::string& color = "\"#f4efe6\"", const std::string& align = "Center") {
  // The colour arrives with its own quotes, because a bare # after a space starts a comment in
  // YAML.
  return "{Canvas: {}, children: {Label: {scale: " + std::to_string(scale) +
         ", Box: {size: [400, 60]}, Text: {text: \"" + text + "\", size: " + std::to_string(size) +
         ", outline: " + (outline ? "true" : "false") + ", color: " + color + ", align: " + align + "}}}}";
}

TEST_F(UiText, ATextThatChangesIsDrawnAsANewOneWithTheSameLook) {
  // The changes add up on this one label, so each expected label repeats the settings of all the
  // rows before it.
  Text* changed = Build(Label("Fjord", 30, false, 1))->Child(0)->Get<Text>();
  DrawList list;
  DrawScreenUi(list);
  // Each change is made to a label that was drawn before it, and each must show in the next picture.
  const std::tuple<const char*, std::function<void(Text&)>, std::string> changes[] = {
      {"outline", [](Text& text) { text.outline = true; }, Label("Fjord", 30, true, 1)},
      {"scale", [](Text& text) { text.node->SetScale(2.5f); }, Label("Fjord", 30, true, 2.5f)},
      {"text", [](Text& text) { text.Set("Fjords"); }, Label("Fjords", 30, true, 2.5f)},
      {"size", [](Text& text) { text.SetFontSize(16); }, Label("Fjords", 16, true, 2.5f)},
      {"colour",
       [](Text& text) {
         // The same colour as #ff8000bf: 0.5 of 255 rounds to 128, or 80 in hex, and 0.75 to 191,
         // or bf.
         text.color = Color{1, 0.5f, 0, 0.75f};
       },
       Label("Fjords", 16, true, 2.5f, "\"#ff8000bf\"")},
      {"align", [](Text& text) { text.align = Anchor::Left; },
       Label("Fjords", 16, true, 2.5f, "\"#ff8000bf\"", "Left")},
      {"tag", [](Text& text) { text.Set("F<color=#00ff00>jo</color>rds"); },
       Label("F<color=#00ff00>jo</color>rds", 16, true, 2.5f, "\"#ff8000bf\"", "Left")},
  };
  Node* fresh = nullptr;
  for (const auto& [what, change, alike] : changes) {
    // On the first pass there is no fresh label yet. Later the old one must be gone, or three
    // labels would share the list and its halves would not match.
    Destroy(fresh);
    Frames(1);
    change(*changed);
    fresh = Build(alike);
    list.Clear();
    DrawScreenUi(list);
    // The changed one is drawn first, the new one over it.
    const std::span<const DrawList::Point> points = list.Points();
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(points.size() % 2, 0u) << what;
    const std::size_t half = points.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
      EXPECT_EQ(points[i].position, points[half + i].position) << what << " point " << i;
      EXPECT_EQ(points[i].texel, points[half + i].texel) << what << " point " << i;
      EXPECT_EQ(std::tie(points[i].r, points[i].g, points[i].b, points[i].a),
                std::tie(points[half + i].r, points[half + i].g, points[half + i].b, points[half + i].a))
          << what << " point " << i;
    }
  }
}

}  // namespace
