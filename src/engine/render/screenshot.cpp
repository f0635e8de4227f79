/*
 * Draws the current stage with an off-screen painter that is kept between calls and rebuilt for
 * another size, then reads the result back as a bitmap that can be saved.
 */
#include "engine/render/screenshot.h"

#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/stage.h"

namespace {

struct Darkroom {
  std::optional<Painter> painter;
  Vec2i size{0, 0};
};

}  // namespace

Bitmap TakeScreenshot(Vec2i size) {
  Darkroom& darkroom = Service<Darkroom>();
  std::optional<Painter>& painter = darkroom.painter;
  try {
    if (painter && darkroom.size != size) painter.reset();
    // If the painter's construction throws, the optional stays empty, so the next call tries
    // again.
    if (!painter) painter.emplace(Painter::Target::Offscreen, "", darkroom.size = size);
  } catch (const std::runtime_error& error) {
    LogError("no screenshot: {0}", error.what());
    return {};
  }
  DrawList list;
  list.pixelsPerCanvasUnit = PictureIn(size).Size().y / kCanvasSize.y;
  Stage::Current().Draw(list);
  painter->Paint(list);
  Bitmap picture = painter->ReadBack();
  painter->Present();
  return picture;
}

bool SaveScreenshot(const std::filesystem::path& path, Vec2i size) {
  // With an error code the call does not throw when the folder cannot be made; the failed save
  // below reports it instead.
  std::error_code showsWhenSaving;
  std::filesystem::create_directories(path.parent_path(), showsWhenSaving);
  const bool saved = SaveBitmap(TakeScreenshot(size), path);
  if (!saved) LogError("cannot write {0}", path.string());
  return saved;
}
