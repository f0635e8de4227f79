#include "engine/render/cover_cut.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/ui/screen_ui.h"
#include "support/engine_test.h"

namespace {

using UiImage = EngineTest;

float CoveredArea(const DrawList& list) {
  float area = 0;
  for (const DrawList::Batch& batch : list.Batches()) {
    const auto corner = [&](int i) {
      return list.Points()[batch.firstPoint + list.Indices()[batch.firstIndex + i]].position;
    };
    for (int i = 0; i < batch.indexCount; i += 3) {
      area += std::abs(Cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 2;
    }
  }
  return area;
}

TEST_F(UiImage, CoversTheShareOfItsBoxThatIsFilled) {
  const std::pair<const char*, float> cases[] = {
      {"fill: 0.25, fillFrom: Top", 0.25f},
      {"fill: 7", 1},
      {"fill: -1, fillFrom: Clockwise", 0},
      {"fill: 0.625, fillFrom: Clockwise", 0.625f},
      {"fill: 0.999, fillFrom: CounterClockwise", 0.999f},
      {"sprite: ui_panel", 1},
      {"sprite: ui_panel, fill: 0.05", 0.05f},
      {"sprite: ui_panel, borderScale: 9", 1},
      {"sprite: ui_disc, keepAspect: true", 0.5f},
  };
  for (const auto& [fields, share] : cases) {
    Node* screen =
        Build(std::string("{Canvas: {}, Box: {size: [200, 100], pivot: BottomLeft}, Image: {") + fields + "}}");
    DrawList list;
    DrawScreenUi(list);
    EXPECT_NEAR(CoveredArea(list) / (200 * 100), share, 0.001f) << fields;
    screen->SetActive(false);
  }
}

// An opaque sliced drawing tells the list what it hides, so that a still below is not drawn there; one that lets any
// of what lies below show through, by its colour or its group's, hides nothing, and neither does one squeezed so flat
// that every pixel of it samples its soft edges too.
TEST_F(UiImage, OnlyAnOpaqueDrawingHidesTheStillBelowIt) {
  struct Case {
    const char* fields;
    Vec2 size;
    bool hides;
  };
  const Case cases[] = {
      {"Image: {sprite: ui_round}", {400, 200}, true},
      {"Image: {sprite: ui_round, color: \"#ffffffb0\"}", {400, 200}, false},
      {"FadeGroup: {alpha: 0.5}, Image: {sprite: ui_round}", {400, 200}, false},
      {"Image: {sprite: ui_disc}", {400, 200}, false},
      {"Image: {sprite: ui_round}", {400, 28.5f}, false},
  };
  for (const auto& [fields, size, hides] : cases) {
    const std::string box = "[" + std::to_string(size.x) + ", " + std::to_string(size.y) + "]";
    Node* screen = Build("{Canvas: {}, Box: {size: " + box + ", pivot: BottomLeft}, " + fields + "}");
    DrawList list;
    const int page = list.AddStill({.key = 1, .pixels = {64, 64}, .area = kCanvas});
    list.AddStillPicture(page, kCanvas);
    DrawScreenUi(list);
    CoverCut cut;
    double ground = 0;
    for (int index = 0; index < Count(list.Batches()); ++index)
      ground += list.StillOn(list.Batches()[index].page) ? cut.CoveredAreaOf(list, index) : 0;
    const double left = kCanvas.Size().x * kCanvas.Size().y - ground;
    if (hides) {
      // All but its round corners and a pixel or two along its sides.
      EXPECT_GT(left, 0.8 * size.x * size.y) << fields;
      EXPECT_LT(left, size.x * size.y) << fields;
    } else {
      EXPECT_NEAR(left, 0, 0.01) << fields << " " << box;
    }
    screen->SetActive(false);
  }
}

}  // namespace
