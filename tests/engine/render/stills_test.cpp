#include <gmock/gmock.h>

#include <map>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "support/engine_test.h"

namespace {

class Stills : public EngineTest {
 protected:
  /// Paints a picture of the stills named, side by side.
  void Show(const std::string& names) {
    DrawList list;
    float left = 0;
    for (const char name : names) {
      const Rect area{Vec2(left, 0), Vec2(left + kSide, kSide)};
      const int page = list.AddStill({.key = static_cast<std::uint64_t>(name),
                                      .pixels = {kSide, kSide},
                                      .area = area,
                                      .draw = [this, name](DrawList&) { ++drawn_[name]; }});
      list.AddStillPicture(page, area);
      left += kSide;
    }
    painter_.Paint(list);
  }

  static constexpr int kSide = 64;
  Painter painter_{Painter::Target::Offscreen, "", {1920, 1080}};
  std::map<char, int> drawn_;
};

// The painter keeps no more stills than one picture has shown, as the view does, and lets go of those that it left
// first: turning back over the line just crossed finds the stills there.
TEST_F(Stills, NoMoreAreKeptThanOnePictureShowedAndThoseLeftFirstGoFirst) {
  Show("AB");
  Show("BC");
  Show("B");
  Show("BC");
  EXPECT_THAT(drawn_, testing::ElementsAre(testing::Pair('A', 1), testing::Pair('B', 1), testing::Pair('C', 1)))
      << "C, left a picture before, came back without being drawn again";
  Show("AB");
  Show("C");
  EXPECT_THAT(drawn_, testing::ElementsAre(testing::Pair('A', 2), testing::Pair('B', 1), testing::Pair('C', 2)));
}

}  // namespace
