#include "engine/render/light_field.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/render/stage.h"
#include "support/engine_test.h"

namespace {

using LightFieldTest = EngineTest;

constexpr View kView{.scale = 40, .offset = {960, 540}};

/// Points on rings about a pool, at its outer edge and a float's step to either side of it, and further in and out.
void AddRings(Vec2 centre, float outer, std::vector<DrawList::Point>& points) {
  constexpr int kAround = 24;
  for (const float reach :
       {0.5f * outer, std::nextafter(outer, 0.f), outer, std::nextafter(outer, 2 * outer), 1.01f * outer, 3 * outer}) {
    for (int i = 0; i < kAround; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
      const Vec2 at = centre + reach * Vec2(std::cos(angle), std::sin(angle));
      // Every fifth point adds light, and is left as it is.
      points.push_back({at, kZero, 200, 150, 100, static_cast<std::uint8_t>(i % 5 ? 255 : 0)});
    }
  }
}

TEST_F(LightFieldTest, PointsTintedTogetherComeOutAsEachAlone) {
  // A pool is left out for all the points at once when it misses their bounds, so points just inside and outside its
  // edge, tinted in one run, in quads and one by one, must all come out alike.
  Build("AmbientLight: {color: '#ffcc99', intensity: 0.4}");
  Build("{position: [2, 1], PointLight: {innerRadius: 1, outerRadius: 3, color: '#ffc080'}}");
  Build("{position: [-6, -2], PointLight: {innerRadius: 0.5, outerRadius: 2}}");
  const LightField light(Stage::Current().lights, kView);
  std::vector<DrawList::Point> points;
  AddRings(kView.ToCanvas({2, 1}), 3 * kView.scale, points);
  AddRings(kView.ToCanvas({-6, -2}), 2 * kView.scale, points);

  std::vector<DrawList::Point> alone = points, inQuads = points, together = points;
  for (DrawList::Point& point : alone) light.Tint({&point, 1});
  for (std::size_t i = 0; i < inQuads.size(); i += 4) light.Tint(std::span(inQuads).subspan(i, 4));
  light.Tint(together);
  const auto bytes = [](const DrawList::Point& point) { return std::tuple(point.r, point.g, point.b, point.a); };
  const auto inDark = [&](Vec2 at) {
    return Length(at - kView.ToCanvas({2, 1})) > 3.01f * kView.scale &&
           Length(at - kView.ToCanvas({-6, -2})) > 2.01f * kView.scale;
  };
  int dark = 0, lit = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(bytes(inQuads[i]), bytes(alone[i])) << "point " << i;
    EXPECT_EQ(bytes(together[i]), bytes(alone[i])) << "point " << i;
    if (points[i].a == 0) {
      EXPECT_EQ(bytes(alone[i]), bytes(points[i])) << "point " << i << " adds light, and keeps its colour";
    } else if (inDark(points[i].position)) {
      ++dark;
      const Color ambient = Color::Hex(0xffcc99) * 0.4f;
      const auto dimmed = [](int channel, float light) { return static_cast<std::uint8_t>(channel * light); };
      EXPECT_EQ(bytes(alone[i]),
                std::tuple(dimmed(200, ambient.r), dimmed(150, ambient.g), dimmed(100, ambient.b), std::uint8_t{255}))
          << "point " << i;
    } else {
      lit += alone[i].r > 200 * 0.4f + 1;
    }
  }
  // The rings reach into the pools and out into the dark.
  EXPECT_GT(dark, 30);
  EXPECT_GT(lit, 30);
}

}  // namespace
