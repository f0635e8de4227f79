#include "engine/render/vignette.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/stage.h"
#include "support/engine_test.h"

namespace {

/// A red field of 40 by 30 cells round the origin in half light, seen through a green vignette that follows the camera.
class VignetteOverGround : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera_ = Build(R"(
Camera: {background: '#0000ff'}
children:
  Shade: {Vignette: {size: [24, 13.5], color: '#00ff0080', radius: 0.72, from: 0.55, sortingLayer: Ground, order: 1}})");
    Build("AmbientLight: {intensity: 0.5}");
    std::string rows;
    for (int i = 0; i < 30; ++i) rows += std::string(i ? ", " : "") + '"' + std::string(40, '.') + '"';
    Build("{position: [-20, 15], TileMap: {sortingLayer: Ground, rows: [" + rows +
          "], paint: [{cells: '.', color: '#ff0000'}]}}");
  }

  /// Red, green and blue where the point, given from the camera, shows.
  std::array<int, 3> At(const Bitmap& picture, Vec2 fromCamera) const {
    const Vec2 canvas = camera_->Get<Camera>()->WorldToScreen(camera_->Position() + fromCamera);
    const std::size_t pixel = (Round(kCanvasSize.y - canvas.y) * picture.size.x + Round(canvas.x)) * 4;
    return {picture.pixels.at(pixel), picture.pixels.at(pixel + 1), picture.pixels.at(pixel + 2)};
  }

  Node* camera_ = nullptr;
};

/// Points right of the camera, on the ground in both views, and the vignette's cover there: the oval's distance from
/// the centre in shares of its size, over 0.72, taken from 0.55 up to 1.
struct Shaded {
  Vec2 fromCamera;
  float cover;
};
constexpr Shaded kShaded[] = {
    {{0, 0}, 0},
    {{4, 2}, 0},
    {{11.5f, 0}, 0.5f * (11.5f / 24 / 0.72f - 0.55f) / 0.45f},
    {{9, 6}, 0.5f * (0.5903f / 0.72f - 0.55f) / 0.45f},
    {{11.5f, 6.5f}, 0.5f * (0.6770f / 0.72f - 0.55f) / 0.45f},
};

}  // namespace

TEST_F(VignetteOverGround, ShadesTheGroundAlikeWhetherLaidIntoItsLightOrDrawnOverIt) {
  DrawList list;
  Stage::Current().Draw(list);
  ASSERT_TRUE(list.opaque);
  EXPECT_TRUE(list.veiled) << "laid into the ground";
  const Bitmap laid = TakeScreenshot();

  // With the field's edge in view the background shows, so the vignette is drawn over the picture.
  camera_->SetPosition({-12, 0});
  Stage::Current().Draw(list);
  ASSERT_FALSE(list.opaque);
  const Bitmap drawn = TakeScreenshot();
  const float edge = 0.5f * (11.f / 24 / 0.72f - 0.55f) / 0.45f;
  const std::array background = At(drawn, {-11, 0});
  EXPECT_EQ(background[0], 0) << "the background, shaded too";
  EXPECT_NEAR(background[1], 127.5f * edge, 3);
  EXPECT_NEAR(background[2], 127.5f * (1 - edge), 3);

  for (const auto& [fromCamera, cover] : kShaded) {
    const std::array expected{Round(127.5f * (1 - cover)), Round(127.5f * cover), 0};
    for (const Bitmap* picture : {&laid, &drawn}) {
      const std::array got = At(*picture, fromCamera);
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(got[channel], expected[channel], 3)
            << (picture == &laid ? "laid" : "drawn") << " at " << fromCamera.x << ", " << fromCamera.y << " channel "
            << channel;
      }
    }
  }
}

using VignetteAlone = EngineTest;

TEST_F(VignetteAlone, FadesPointsToTheNearestByteWithHalvesGoingUp) {
  Node* node = NewNode("Shade");
  auto* vignette = node->Add<Vignette>();
  vignette->color = Color{1, 0, 1, 1};
  // Halfway out of an area of one unit, at no scale of the view, the shade covers exactly half.
  const View view;
  ASSERT_EQ(vignette->ShareAt(view, {0.5f, 0}), 0.5f);
  for (const Vec2 at : {Vec2(0.5f, 0), Vec2(0.37f, 0.21f), Vec2(0.9f, 0.1f), Vec2(0.05f, 0)}) {
    const float share = vignette->ShareAt(view, at);
    for (const bool through : {false, true}) {
      std::vector<DrawList::Point> points;
      for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        points.push_back({at, kZero, byte, static_cast<std::uint8_t>(255 - value), byte, byte});
      }
      const std::vector<DrawList::Point> before = points;
      vignette->Veil(view, points, through);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const DrawList::Point& was = before[i];
        const auto faded = [&](int channel) { return std::lround(channel * (1 - share)); };
        EXPECT_EQ(points[i].r, faded(was.r)) << share << " " << i;
        EXPECT_EQ(points[i].g, faded(was.g)) << share << " " << i;
        EXPECT_EQ(points[i].b, faded(was.b)) << share << " " << i;
        // The shade is magenta: what lights red and blue lets the background through.
        const float light = (was.r + was.b) / (2.f * 255);
        EXPECT_EQ(points[i].a, through ? std::lround(was.a * (1 - share * light)) : was.a) << share << " " << i;
      }
    }
  }
}
