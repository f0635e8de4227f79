/*
 * Checks that a picture kept from an earlier draw is renewed when something in it changes. Each
 * test gives a table of named changes to ExpectEachShowsAsAfresh, which applies every one both to
 * a tree that was already drawn and to a new one. Differences then compares the two draw lists
 * down to the bytes of their points. Screen canvases are drawn by DrawScreenUi, world labels by
 * the current stage.
 */
#include <cstring>
#include <functional>
#include <span>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"
#include "engine/render/stage.h"
#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_ui.h"
#include "engine/ui/text.h"
#include "engine/ui/world_canvas.h"
#include "support/engine_test.h"

namespace {

using Change = std::pair<const char*, std::function<void(Node*)>>;

// Declared early because the fixture below calls it.
std::string Differences(const DrawList& a, const DrawList& b);

class UiRedraw : public EngineTest {
 protected:
  /// Builds `yaml` and draws it twice, so that the second picture is the one that is kept, then makes each change and
  /// draws it again. That must differ from the picture before, and equal one of a fresh `yaml` with the same change.
  void ExpectEachShowsAsAfresh(const char* yaml, std::span<const Change> changes, void (*draw)(DrawList&)) {
    for (const auto& [change, apply] : changes) {
      Node* kept = Build(yaml);
      DrawList before, after;
      draw(before);
      draw(before);
      apply(kept);
      Frames(1);
      draw(after);
      // Switched off so that the fresh tree is alone in the next picture; with both in it, the
      // lists could not match.
      kept->SetActive(false);
      EXPECT_NE(Differences(before, after), "") << change << " shows no change at all";

      Node* fresh = Build(yaml);
      // The change comes before the first draw of this tree, so no earlier picture of it can be
      // reused.
      apply(fresh);
      Frames(1);
      DrawList afresh;
      draw(afresh);
      // The next change must start with nothing of this one in view.
      fresh->SetActive(false);
      EXPECT_EQ(Differences(after, afresh), "") << change;
    }
  }
};

/// A panel that clips and fades, with a framed label, an empty label, an icon and a half filled bar.
constexpr const char* kPanel = R"({Canvas: {}, Box: {size: [600, 400], pivot: BottomLeft}, children: {
  Panel: {Box: {size: [400, 300]}, FadeGroup: {}, Clipper: {}, Image: {sprite: ui_panel}, children: {
    Label: {position: [0, 60], Box: {size: [300, 60]}, Text: {text: "Wave 3", size: 30, outline: true}},
    Empty: {position: [0, 120], Box: {size: [300, 40]}, Text: {size: 24}},
    Icon: {position: [120, -20], Box: {size: 64}, Image: {sprite: ui_panel, color: "#ffd24a"}},
    Bar: {position: [0, -90], Box: {size: [260, 30]}, Image: {sprite: ui_panel, fill: 0.5}}}}}})";

// Names the first difference found, or returns an empty string when the lists are equal. The name
// ends up in the failure message, so the order goes from the points, through the indices, to the
// batches.
std::string Differences(const DrawList& a, const DrawList& b) {
  // The counts must agree before the memcmp, which reads as many bytes from b as a holds.
  if (a.Points().size() != b.Points().size()) return "the points' count";
  // An exact comparison of bytes, with no tolerance: both trees must reach the same floats.
  if (std::memcmp(a.Points().data(), b.Points().data(), a.Points().size_bytes()) != 0) return "the points";
  if (!std::ranges::equal(a.Indices(), b.Indices())) return "the indices";
  if (a.Batches().size() != b.Batches().size()) return "the batches' count";
  for (std::size_t i = 0; i < a.Batches().size(); ++i) {
    const DrawList::Batch &x = a.Batches()[i], &y = b.Batches()[i];
    // Batches are compared field by field, so lists with equal points still differ if only a page,
    // a blend or a clip does.
    if (x.page != y.page || x.multiply != y.multiply || x.clip != y.clip || x.firstPoint != y.firstPoint ||
        x.pointCount != y.pointCount || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount) {
      return "batch " + std::to_string(i);
    }
  }
  return "";
}

// The path starts below the built root, with a slash between levels, as in "Panel/Icon".
Node* Part(Node* screen, const char* path) { return screen->Find(path); }

TEST_F(UiRedraw, AChangeToAStillInterfaceShowsInTheNextPictureAsInOneDrawnAfresh) {
  // Every change runs twice, on the kept tree and on the fresh one, so it must reach its nodes
  // through its argument and give the same result both times.
  const Change cases[] = {
      {"text", [](Node* s) { Part(s, "Panel/Label")->Get<Text>()->Set("Wave 4"); }},
      {"empty text", [](Node* s) { Part(s, "Panel/Empty")->Get<Text>()->Set("Boss"); }},
      {"font size", [](Node* s) { Part(s, "Panel/Label")->Get<Text>()->SetFontSize(40); }},
      {"text colour", [](Node* s) { Part(s, "Panel/Label")->Get<Text>()->color = Color::Hex(0xff5163); }},
      {"image colour", [](Node* s) { Part(s, "Panel/Icon")->Get<Image>()->color = kWhite; }},
      {"fill", [](Node* s) { Part(s, "Panel/Bar")->Get<Image>()->fill = 0.8f; }},
      {"picture", [](Node* s) { Part(s, "Panel/Icon")->Get<Image>()->sprite = nullptr; }},
      {"fade", [](Node* s) { Part(s, "Panel")->Get<FadeGroup>()->alpha = 0.5f; }},
      {"move",
       [](Node* s) {
         Part(s, "Panel/Icon")->SetLocalPosition({100, 0});
       }},
      {"parent's scale", [](Node* s) { Part(s, "Panel")->SetScale(0.75f); }},
      {"clip",
       [](Node* s) {
         // Panel carries the clipper as well as an image, so halving it from 400 by 300 changes
         // what is cut from its children along with its own picture.
         Part(s, "Panel")->Get<Box>()->SetSize({200, 150});
       }},
      {"hidden", [](Node* s) { Part(s, "Panel/Icon")->SetActive(false); }},
      {"removed", [](Node* s) { Destroy(Part(s, "Panel/Label")); }},
      {"added", [](Node* s) { NewNode("Dot", Part(s, "Panel"))->Add<Image>(); }},
      {"order", [](Node* s) { Part(s, "Panel/Icon")->SetSiblingIndex(0); }},
      {"taken out", [](Node* s) { Part(s, "Panel/Label")->SetParent(nullptr); }},
      {"fade added", [](Node* s) { Part(s, "Panel/Icon")->Add<FadeGroup>()->alpha = 0.5f; }},
      {"graphic removed", [](Node* s) { Destroy(Part(s, "Panel/Bar")->Get<Image>()); }},
      {"clip added", [](Node* s) { Part(s, "Panel/Label")->Add<Clipper>(); }},
  };
  // The draw parameter is a plain function pointer, so a lambda passed in its place, as for the
  // stage below, must capture nothing.
  ExpectEachShowsAsAfresh(kPanel, cases, DrawScreenUi);
}

/// A number over the world with a bar below it, as a fight shows hundreds of.
constexpr const char* kWorldLabel = R"({scale: 0.05, WorldCanvas: {}, FadeGroup: {alpha: 0.8}, children: {
  Words: {Text: {text: "-12", size: 22, outline: true}},
  Bar: {position: [0, -30], Box: {size: [60, 8]}, Image: {sprite: ui_panel, fill: 0.5}}}})";

TEST_F(UiRedraw, AChangeToAWorldLabelShowsInTheNextPictureAsInOneDrawnAfresh) {
  // These changes touch the label's root, its parts, or what belongs to it at all. The last one
  // nests a canvas within the label's canvas.
  const Change cases[] = {
      {"text", [](Node* l) { Part(l, "Words")->Get<Text>()->Set("-345"); }},
      {"text colour", [](Node* l) { Part(l, "Words")->Get<Text>()->color = Color::Hex(0xffd24a); }},
      {"fade", [](Node* l) { l->Get<FadeGroup>()->alpha = 0.3f; }},
      {"move",
       [](Node* l) {
         // Moves the label as a whole, while "child moved" shifts the bar within a label that
         // stays put.
         l->SetPosition({2, 1});
       }},
      {"scale", [](Node* l) { l->SetScale(0.08f); }},
      {"child moved",
       [](Node* l) {
         // From 30 below the label's origin to 30 above it.
         Part(l, "Bar")->SetLocalPosition({0, 30});
       }},
      {"bar's size",
       [](Node* l) {
         // Only the width grows, from 60 to 90; at a fill of 0.5 the filled part goes from 30 to
         // 45.
         Part(l, "Bar")->Get<Box>()->SetSize({90, 8});
       }},
      {"hidden", [](Node* l) { Part(l, "Words")->SetActive(false); }},
      {"graphic off", [](Node* l) { Part(l, "Bar")->Get<Image>()->SetEnabled(false); }},
      {"removed", [](Node* l) { Destroy(Part(l, "Bar")); }},
      {"taken out", [](Node* l) { Part(l, "Words")->SetParent(nullptr); }},
      {"added", [](Node* l) { NewNode("Dot", Part(l, "Bar"))->Add<Image>(); }},
      {"order", [](Node* l) { Part(l, "Bar")->SetSiblingIndex(0); }},
      {"fade added", [](Node* l) { Part(l, "Bar")->Add<FadeGroup>()->alpha = 0.5f; }},
      {"graphic removed", [](Node* l) { Destroy(Part(l, "Bar")->Get<Image>()); }},
      {"a canvas of its own", [](Node* l) { Part(l, "Bar")->Add<WorldCanvas>(); }},
  };
  ExpectEachShowsAsAfresh(kWorldLabel, cases, [](DrawList& list) { Stage::Current().Draw(list); });
}

/// Labels at one height in one layer, which the list orders by the page that each draws from first: `First` draws from
/// the higher of two pages, before a picture on the lower; `Second` from the lower; `Third` from the letters' page.
std::string LabelsByPage() {
  // Which sprite has the lower page is asked of the atlas instead of being fixed here, so the
  // labels keep their intended order however the atlas numbers its pages.
  const bool actorsLower = NeedSprite("white@actors")->page < NeedSprite("white@effects")->page;
  const std::string lower = actorsLower ? "white@actors" : "white@effects";
  const std::string higher = actorsLower ? "white@effects" : "white@actors";
  const auto icon = [](const std::string& sprite) { return "{Box: {size: 20}, Image: {sprite: " + sprite + "}}"; };
  // The labels differ in x only, at 0, 2 and 4, so their height gives no order and the page
  // decides.
  return "{children: {"
         "First: {scale: 0.05, WorldCanvas: {}, children: {Icon: " +
         icon(higher) + ", Mark: " + icon(lower) +
         "}},"
         "Second: {scale: 0.05, position: [2, 0], WorldCanvas: {}, children: {Icon: " +
         icon(lower) +
         "}},"
         "Third: {scale: 0.05, position: [4, 0], WorldCanvas: {}, children: {Words: {Text: {text: \"7\"}}}}}}";
}

TEST_F(UiRedraw, AChangeOfThePageThatAWorldLabelDrawsFromFirstShowsInTheNextPictureAsInOneDrawnAfresh) {
  // Chooses as LabelsByPage does, so a picture given this sprite draws from the lower page.
  const auto lower = [] {
    const Sprite *actors = NeedSprite("white@actors"), *effects = NeedSprite("white@effects");
    return actors->page < effects->page ? actors : effects;
  };
  // Each change gives First or Third another page to start from, so the label's place among the
  // others has to be worked out again, not just its own points. Without its icon, for example,
  // First starts with Mark, on the lower page.
  const Change cases[] = {
      {"picture", [&](Node* l) { Part(l, "First/Icon")->Get<Image>()->sprite = lower(); }},
      {"first picture removed", [](Node* l) { Destroy(Part(l, "First/Icon")->Get<Image>()); }},
      {"first part removed", [](Node* l) { Destroy(Part(l, "First/Icon")); }},
      {"first part taken out", [](Node* l) { Part(l, "First/Icon")->SetParent(nullptr); }},
      {"order", [](Node* l) { Part(l, "First/Mark")->SetSiblingIndex(0); }},
      {"picture added before the words",
       [&](Node* l) {
         Node* dot = NewNode("Dot", Part(l, "Third"));
         dot->Add<Box>()->SetSize({20, 20});
         dot->Add<Image>()->sprite = lower();
         // A new child comes last. Without this step the words would still be drawn first and the
         // label's first page would stay the same.
         dot->SetSiblingIndex(0);
       }},
      {"picture moved before the words",
       [](Node* l) {
         // Two labels change at once: First loses a part, and Third now starts with a picture in
         // front of its words.
         Node* mark = Part(l, "First/Mark");
         mark->SetParent(Part(l, "Third"));
         // The index counts among the new siblings, so it is set after the move to the new parent.
         mark->SetSiblingIndex(0);
       }},
  };
  // The temporary string lives until the end of this statement, so the pointer stays valid for the
  // whole call.
  ExpectEachShowsAsAfresh(LabelsByPage().c_str(), cases, [](DrawList& list) { Stage::Current().Draw(list); });
}

}  // namespace
