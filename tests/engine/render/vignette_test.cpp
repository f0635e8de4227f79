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
