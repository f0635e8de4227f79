#include <gmock/gmock.h>

#include <algorithm>

#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/stage.h"
#include "support/engine_test.h"

namespace {

/// A burst that grows over its frames: the baker trims each frame to what it shows.
constexpr const char* kGrowing = "burst_dark/play";

class TrimmedFrames : public EngineTest {
 protected:
  /// The width in world units of all that has been drawn.
  float DrawnWidth() {
    DrawList list;
    Stage::Current().Draw(list);
    const auto points = list.Points();
    if (points.empty()) return 0;
    const auto [least, most] = std::ranges::minmax(points, {}, [](const DrawList::Point& p) { return p.position.x; });
    return (Camera::MainView().FromCanvas(most.position) - Camera::MainView().FromCanvas(least.position)).x;
  }
};

/// The share of the sprite's width that its parts span.
float PartsWidth(const Sprite& sprite) {
  if (sprite.parts.empty()) return 1;
  float left = 1, right = 0;
  for (const Rect& part : sprite.parts) left = std::min(left, part.min.x), right = std::max(right, part.max.x);
  return right - left;
}

TEST_F(TrimmedFrames, ASequencesFramesShareTheSizeOfTheWholePictureThatTheirRectanglesWereCutFrom) {
  const SpriteSequence frames = FindSequence(kGrowing);
  ASSERT_GT(frames.size(), 2u);
  EXPECT_LT(frames.front()->size.x, frames.back()->size.x);
  for (const Sprite* frame : frames) {
    EXPECT_EQ(frame->wholeSize, frames.front()->wholeSize) << frame->name;
    EXPECT_LE(frame->size.x, frame->wholeSize.x) << frame->name;
  }
}

TEST_F(TrimmedFrames, AParticleIsSizedByItsWholePictureNotByItsFirstFramesRectangle) {
  // A particle of size 2 shows the whole picture two units wide, so its first frame only as much of that as it holds.
  const Sprite& first = *FindSequence(kGrowing).front();
  Build(std::string("ParticleSystem: {sprites: ") + kGrowing +
        ", burst: 1, speed: 0, size: 2, lifetime: 100, fade: 0, playOnEnable: true}");
  Frames(2);
  EXPECT_NEAR(DrawnWidth(), 2 * first.size.x / first.wholeSize.x * PartsWidth(first), 0.02f);
}

}  // namespace
