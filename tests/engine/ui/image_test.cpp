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

}  // namespace
