#include "engine/ui/text.h"

#include "engine/render/draw_list.h"
#include "engine/ui/screen_ui.h"
#include "support/engine_test.h"

namespace {

using UiText = EngineTest;

/// The lines, with '|' between them.
std::u32string Lines(const TextBlock& block) {
  std::u32string all;
  for (const TextBlock::Line& line : block.lines) {
    if (&line != block.lines.data()) all += '|';
    for (int i = line.first; i < line.end; ++i) all += block.letters[i].code;
  }
  return all;
}

TEST_F(UiText, LinesBreakWhereAReaderExpectsAndBadInputIsShown) {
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
  Typeset("<color=#FF0000>a<size=40><color=#00ff00>b</color>c</size></color>d", {.size = 20}, block);
  EXPECT_EQ(block.letters[1].color, Color::Hex(0x00ff00));
  EXPECT_EQ(block.letters[2].color, Color::Hex(0xff0000));
  EXPECT_EQ(block.letters[2].size, 40);
  EXPECT_EQ(block.letters[3].color, std::nullopt);
  EXPECT_EQ(block.letters[3].size, 20);
}

TEST_F(UiText, ShrinksToFitButKeepsItsSizeInABoxOfItsPreferredHeight) {
  Text* text = Build("{Box: {size: [200, 60]}, Text: {size: 40, text: Hurls a row of fireballs}}")->Get<Text>();
  EXPECT_LT(text->Block().letters[0].size, 30);
  EXPECT_LE(text->Block().size.x, 200);

  text->FitHeight();
  EXPECT_EQ(text->Block().letters[0].size, 40);

  text->Set(std::string(5000, 'x'));
  EXPECT_EQ(text->Block().letters[0].size, 22);
}

TEST_F(UiText, EnglishAndChineseAreDrawnInsideTheirBoxInOneBatch) {
  Build(
      R"({Canvas: {}, children: {Label: {Box: {size: [300, 60]}, Text: {text: "Fjord 火球", size: 40, outline: true}}}})");
  DrawList list;
  DrawScreenUi(list);
  EXPECT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Points().size(), 7u * 4);
  for (const DrawList::Point& point : list.Points()) {
    EXPECT_TRUE(Rect::Around(kCanvas.Centre(), {150, 30}).Contains(point.position));
  }
}

}  // namespace
