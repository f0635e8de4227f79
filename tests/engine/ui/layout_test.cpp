/*
 * Builds screens from text and compares the rectangles of their boxes with ones worked out by
 * hand, in canvas units with y going up. Boxes placed by anchors are asked for without running a
 * frame, whereas layouts that arrange their children are given one frame to settle.
 */
#include "engine/ui/layout.h"

#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace {

class UiLayout : public EngineTest {
 protected:
  Node* Screen(const std::string& children) { return screen = Build("{Canvas: {}, children: {" + children + "}}"); }
  // Looks the name up in the screen built last, so `Screen` must come first.
  Rect Bounds(std::string_view name) const { return BoundsOf(screen->Find(name), AreaOf(screen->Find(name))); }

  Node* screen = nullptr;
};

TEST_F(UiLayout, BoxesHangFromTheirAnchorsAndFollowAResizedParentEvenWhileInactive) {
  Screen(R"(Panel: {active: false, position: [10, -20], Box: {size: [400, 200], anchor: TopLeft}, children: {
              Close: {position: [-5, 0], Box: {size: 50, anchor: Right}},
              Strip: {Box: {size: 30, anchor: Bottom, stretch: X, margin: 10}, children: {
                Plain: {children: {End: {Box: {size: 10, anchor: BottomRight}}}}}}}})");
  EXPECT_EQ(Bounds("Panel"), (Rect{{10, 860}, {410, 1060}}));
  EXPECT_EQ(Bounds("Close"), (Rect{{355, 935}, {405, 985}}));
  // `Plain` has no box of its own and takes the whole area of `Strip`: the panel's width less 10
  // at each side.
  EXPECT_EQ(Bounds("Plain"), (Rect{{20, 870}, {400, 900}}));

  screen->Find("Panel")->Get<Box>()->SetSize({600, 300});
  // The panel keeps its top left corner at (10, 1060), so its right side moves to 610 and its
  // middle height to 910.
  EXPECT_EQ(Bounds("Close"), (Rect{{555, 885}, {605, 935}}));
  EXPECT_EQ(Bounds("End"), (Rect{{590, 770}, {600, 780}}));
  EXPECT_EQ(screen->Find("Close")->Get<Box>()->Offset(), Vec2(-5, 0));
}

TEST_F(UiLayout, NestedLayoutsSettleInTheFrameInWhichTheirContentChanges) {
  Screen(
      R"(Column: {Box: {size: [230, 0], anchor: TopLeft}, ColumnLayout: {spacing: 10, padding: 5, fit: Y}, children: {
              Note: {Box: {stretch: X}, Text: {text: one, size: 40, fit: Y}},
              Cells: {Box: {size: 220}, GridLayout: {cell: 100, spacing: 20, fit: Y}, children: {
                A: {Box: {}}, B: {Box: {}}, C: {Box: {}}}},
              Row: {Box: {size: [220, 40]}, RowLayout: {spacing: 4, align: Right}, children: {
                D: {Box: {size: 20}}, E: {Box: {size: 30, pivot: TopLeft}}}}}})");
  Frames(1);
  EXPECT_EQ(Bounds("C"), (Rect{{5, 795}, {105, 895}}));
  EXPECT_EQ(Bounds("D"), (Rect{{171, 755}, {191, 775}}));
  // Padding 5, note 50, gap 10, two rows of cells 220, gap 10, row 40, padding 5.
  EXPECT_EQ(Bounds("Column").Size().y, 340);

  screen->Find("A")->SetActive(false);
  screen->Find("Note")->Get<Text>()->Set("one\ntwo");
  Frames(1);
  // Without `A`, `C` moves up beside `B`; the grid shrinks to 100 while the note grows to 100.
  EXPECT_EQ(Bounds("C"), (Rect{{125, 865}, {225, 965}}));
  EXPECT_EQ(Bounds("Column").Size().y, 270);

  screen->Find("C")->Move({7, 0});
  Frames(2);
  EXPECT_EQ(Bounds("C").min.x, 132) << "an idle layout leaves its children to the scripts";
}

}  // namespace
