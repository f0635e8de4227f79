#include <gmock/gmock.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/page_decoder.h"
#include "engine/render/painter.h"
#include "engine/render/stage.h"
#include "engine/ui/pages_ahead.h"
#include "engine/ui/pointer.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

/// Taller than a band, so that a page comes in several.
constexpr Vec2i kSize{300, 2000};

/// A PNG file's layout, and the RGBA value that it holds at each pixel.
struct Kind {
  const char* name;
  int colorType;
  int bitDepth = 8;
  bool interlaced = false;
};

std::array<std::uint8_t, 4> Expected(const Kind& kind, int x, int y) {
  const std::uint8_t value = (x * 7 + y) & 0xff, alpha = (x + 3 * y) & 0xff;
  switch (kind.colorType) {
    case PNG_COLOR_TYPE_GRAY: return {value, value, value, 255};
    case PNG_COLOR_TYPE_GRAY_ALPHA: return {value, value, value, alpha};
    case PNG_COLOR_TYPE_RGB: return {value, alpha, 9, 255};
    case PNG_COLOR_TYPE_PALETTE: return {value, static_cast<std::uint8_t>(255 - value), 40, value};
    default: return {value, static_cast<std::uint8_t>(y & 0xff), 200, alpha};
  }
}

/// The samples of a row as the file stores them.
std::vector<std::uint8_t> FileRow(const Kind& kind, int y) {
  std::vector<std::uint8_t> row;
  for (int x = 0; x < kSize.x; ++x) {
    const auto rgba = Expected(kind, x, y);
    switch (kind.colorType) {
      case PNG_COLOR_TYPE_GRAY: row.push_back(rgba[0]); break;
      case PNG_COLOR_TYPE_GRAY_ALPHA: row.insert(row.end(), {rgba[0], rgba[3]}); break;
      case PNG_COLOR_TYPE_RGB: row.insert(row.end(), rgba.begin(), rgba.begin() + 3); break;
      case PNG_COLOR_TYPE_PALETTE: row.push_back(rgba[0]); break;
      default:
        for (const std::uint8_t sample : rgba) {
          // A 16-bit sample's high byte is what an 8-bit picture shows.
          row.push_back(sample);
          if (kind.bitDepth == 16) row.push_back(0x5a);
        }
    }
  }
  return row;
}

void WritePng(const fs::path& path, const Kind& kind) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, kSize.x, kSize.y, kind.bitDepth, kind.colorType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(256);
  std::vector<png_byte> opacity(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 40};
    opacity[i] = static_cast<png_byte>(i);
  }
  if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), 256);
    png_set_tRNS(png, info, opacity.data(), 256, nullptr);
  }
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < kSize.y; ++y) rows.push_back(FileRow(kind, y));
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

/// Named after the process too, since other runs of the tests may write theirs at the same time.
fs::path TestFile(const std::string& name) {
  return fs::temp_directory_path() / Format("swarmhold-{0}-{1}.png", name, getpid());
}

TEST(PageDecoding, EveryKindOfPngArrivesInBandsOfPremultipliedRgba) {
  const Kind kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA},
      {"rgb", PNG_COLOR_TYPE_RGB},
      {"grey", PNG_COLOR_TYPE_GRAY},
      {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA},
      {"palette", PNG_COLOR_TYPE_PALETTE},
      {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
  };
  for (const Kind& kind : kinds) {
    const fs::path path = TestFile(kind.name);
    WritePng(path, kind);
    PageDecoder decoder(path, false);
    EXPECT_EQ(decoder.Size(true), kSize) << kind.name;
    int row = 0, bands = 0, wrong = 0;
    for (PageDecoder::Band band = decoder.Take(true); band.rows > 0; band = decoder.Take(true), ++bands) {
      ASSERT_EQ(band.firstRow, row) << kind.name;
      ASSERT_EQ(band.pixels.size(), std::size_t{4} * kSize.x * band.rows) << kind.name;
      for (int y = row; y < row + band.rows; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
          auto expected = Expected(kind, x, y);
          for (int c = 0; c < 3; ++c) expected[c] = (expected[c] * expected[3] + 127) / 255;
          const std::uint8_t* got = &band.pixels[4 * (std::size_t{kSize.x} * (y - row) + x)];
          wrong += !std::equal(expected.begin(), expected.end(), got);
        }
      }
      row += band.rows;
    }
    EXPECT_EQ(row, kSize.y) << kind.name;
    EXPECT_EQ(wrong, 0) << kind.name;
    EXPECT_EQ(bands > 1, !kind.interlaced) << kind.name;
    EXPECT_TRUE(decoder.Done() && !decoder.Failed()) << kind.name;
    fs::remove(path);
  }
}

TEST(PageDecoding, ABrokenFileFailsAndADecoderLeftWaitingStopsWhenItGoes) {
  const fs::path path = TestFile("cut");
  WritePng(path, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA});
  {
    // Nothing is taken, so the decoder waits with its bands held until it is destroyed.
    PageDecoder waiting(path, false);
    EXPECT_EQ(waiting.Size(true), kSize);
    EXPECT_GT(waiting.Take(true).rows, 0);
  }
  fs::resize_file(path, fs::file_size(path) / 2);
  PageDecoder cut(path, false);
  int rows = 0;
  for (PageDecoder::Band band = cut.Take(true); band.rows > 0; band = cut.Take(true)) rows += band.rows;
  EXPECT_LT(rows, kSize.y);
  EXPECT_TRUE(cut.Done() && cut.Failed());

  PageDecoder missing(TestFile("missing"), false);
  EXPECT_EQ(missing.Size(true), Vec2i(0, 0));
  EXPECT_EQ(missing.Take(true).rows, 0);
  EXPECT_TRUE(missing.Failed());
  fs::remove(path);
}

class PagesAheadTest : public EngineTest {
 protected:
  /// Scenes of those names, whose one sprite lies on the towers page, which no scene's list names. Loads the first
  /// with a painter of its own, and gives what the camera's background alone covers.
  double OpenTowerScenes(std::initializer_list<std::string_view> names) {
    std::string scenes = "{";
    for (const std::string_view name : names) {
      scenes += std::string(name) +
                ": {children: {Camera: {Camera: {background: '#000000'}}, Tower: {SpriteRenderer: {sprite: "
                "white@towers}}}},";
    }
    AddContent(Table::Scenes, scenes + "}");
    painter.emplace(Painter::Target::Offscreen, "", Vec2i{320, 180});
    LoadScene(*names.begin());
    return CoveredOnceLoaded();
  }

  /// Draws the scene into `list` after enough frames to load all of its pages, a share a frame, and gives what the
  /// list covers of the loaded pages.
  double CoveredOnceLoaded() {
    for (int frame = 0; frame < 40; ++frame) painter->FollowScene();
    list = {};
    Stage::Current().Draw(list);
    return painter->Coverage(list);
  }

  std::optional<Painter> painter;
  DrawList list;
};

TEST_F(PagesAheadTest, PointingAtAControlLoadsItsPagesBeforeAnythingDrawsFromThem) {
  Build("Camera: {background: '#000000'}");
  Build("SpriteRenderer: {sprite: white@icons}");
  Node* screen =
      Build("{Canvas: {}, children: {Open: {position: [300, 0], Box: {}, Image: {}, PagesAhead: {pages: [icons]}}}}");
  Painter painter(Painter::Target::Offscreen, "", {320, 180});
  DrawList list;
  Stage::Current().Draw(list);
  const auto loaded = [&] {
    for (int frame = 0; frame < 10; ++frame) painter.FollowScene();
    return painter.Coverage(list);
  };
  const double without = loaded();
  Input::Send(InputEvent::PointAt(CanvasPointOf(screen->Find("Open"))));
  Frames(1);
  EXPECT_GT(loaded(), without);
}

// The map scenes' lists have no towers page, and `$hero` in them stands for the pages named for the chosen hero.
TEST_F(PagesAheadTest, AListsNamedEntryLoadsThePagesLastNamedForItAndTheNextSceneLetsGoOfThoseRenamed) {
  // The camera's background alone.
  const double background = OpenTowerScenes({"First", "Second"});
  NamePages("hero", {"towers"});
  EXPECT_GT(CoveredOnceLoaded(), background);
  NamePages("hero", {"icons"});
  LoadScene("Second");
  EXPECT_EQ(CoveredOnceLoaded(), background);
}

// What a list's named entry named is let go once it is named no more, without waiting for the scene to change, but not
// while the last picture still draws from it.
TEST_F(PagesAheadTest, APageNamedNoMoreIsLetGoInTheSceneOnceNothingDrawsFromIt) {
  const double background = OpenTowerScenes({"First"});
  NamePages("hero", {"towers"});
  EXPECT_GT(CoveredOnceLoaded(), background);
  NamePages("hero", {});
  EXPECT_EQ(CoveredOnceLoaded(), background);
  NamePages("hero", {"towers"});
  const double tower = CoveredOnceLoaded();
  EXPECT_GT(tower, background) << "loaded again";

  painter->Paint(list);
  NamePages("hero", {});
  painter->FollowScene();
  EXPECT_EQ(painter->Coverage(list), tower) << "the last picture drew from it";
  painter->Paint(DrawList{});
  painter->FollowScene();
  EXPECT_EQ(painter->Coverage(list), background);
}

// On a machine on which every frame runs long the pages still come, every other frame.
TEST(PagesPace, ALongFrameLeavesThePagesWorkToTheNextButNeverTwoFramesRunning) {
  using std::chrono::milliseconds;
  const milliseconds kShort{10}, kLong = Painter::kLongFrame + milliseconds{1};
  const std::vector<std::pair<milliseconds, bool>> frames = {
      {kShort, false}, {kLong, true}, {kLong, false}, {kLong, true}, {kShort, false}, {Painter::kLongFrame, false},
  };
  bool left = false;
  for (const auto& [ran, leaves] : frames) {
    EXPECT_EQ(Painter::LeavesPagesToNextFrame(ran, left), leaves) << ran.count() << " ms after " << left;
    left = leaves;
  }
}

}  // namespace
