#include "engine/render/screenshot.h"

#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/stage.h"

namespace {

struct Darkroom {
  std::optional<Painter> painter;
};

}  // namespace

Bitmap TakeScreenshot() {
  std::optional<Painter>& painter = Service<Darkroom>().painter;
  try {
    if (!painter) painter.emplace(Painter::Target::Offscreen, "", Vec2i(kCanvasSize));
  } catch (const std::runtime_error& error) {
    LogError("no screenshot: {0}", error.what());
    return {};
  }
  DrawList list;
  Stage::Current().Draw(list);
  painter->Paint(list);
  Bitmap picture = painter->ReadBack();
  painter->Present();
  return picture;
}

bool SaveScreenshot(const std::filesystem::path& path) {
  std::error_code showsWhenSaving;
  std::filesystem::create_directories(path.parent_path(), showsWhenSaving);
  const bool saved = SaveBitmap(TakeScreenshot(), path);
  if (!saved) LogError("cannot write {0}", path.string());
  return saved;
}
