#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/platform/window.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"

namespace {

constexpr int kBytesPerPixel = 4;
/// Smaller copies than this would mix a sprite with its neighbours on the page.
constexpr int kSmallestMipmap = 2;
/// Stays with the sharper copy until it is shrunk to half, the most that smooth sampling covers without gaps.
constexpr float kMipmapBias = -0.5f;
/// A memory page is converted this much at a time, which spares a second copy of all of it.
constexpr int kRowsPerBand = 64;

/// With straight alpha, smooth sampling would mix the colour of transparent pixels into every edge.
Bitmap Premultiplied(Bitmap bitmap) {
  for (std::size_t i = 0; i < bitmap.pixels.size(); i += kBytesPerPixel) {
    std::uint8_t* pixel = &bitmap.pixels[i];
    const int alpha = pixel[3];
    if (alpha == 255) continue;
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
  }
  return bitmap;
}

Bitmap RowsOf(const Bitmap& bitmap, MemoryPage::Rows rows) {
  const auto row = [&](int y) { return bitmap.pixels.begin() + y * bitmap.size.x * kBytesPerPixel; };
  return {{bitmap.size.x, rows.end - rows.first}, {row(rows.first), row(rows.end)}};
}

SDL_BlendMode BlendModeOf(const DrawList::Batch& batch) {
  if (batch.multiply) return SDL_BLENDMODE_MOD;
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

template <class Function>
Function* FindGl(const char* name) {
  return reinterpret_cast<Function*>(SDL_GL_GetProcAddress(name));
}

/// Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
bool StartVideo(Painter::Target target) {
  const bool offscreen = target == Painter::Target::Offscreen;
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // The real window catches termination itself, so that it can answer before painting.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!offscreen && !SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (offscreen || (driver != "offscreen" && driver != "dummy")) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

Painter::Painter(Target target, const std::string& title, Vec2i size, const std::vector<std::string>& firstPages)
    : pages_(AtlasPages().size()) {
  if (!StartVideo(target)) throw std::runtime_error("there is no display to open a window on");
  IMG_Init(IMG_INIT_PNG);
  for (const std::string& name : firstPages)
    StartDecoding(std::ranges::find(AtlasPages(), name) - AtlasPages().begin());
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_) return;
  const std::string reason = SDL_GetError();
  Close();
  throw std::runtime_error("cannot draw with OpenGL: " + reason);
}

Painter::~Painter() { Close(); }

void Painter::Close() {
  pages_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i Painter::OutputSize() const {
  Vec2i size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

void Painter::StartDecoding(int index) {
  if (index >= Count(AtlasPages()) || pages_[index].tried || pages_[index].decoding.valid()) return;
  const std::string path = AssetFolder() / "atlas" / (AtlasPages()[index] + ".png");
  pages_[index].decoding = std::async(std::launch::async, [path] { return Premultiplied(LoadBitmap(path)); });
}

void Painter::Preload() {
  for (int index = 0; index < Count(AtlasPages()); ++index) {
    if (pages_[index].tried) continue;
    StartDecoding(index);
    if (pages_[index].decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) PageFor(index);
    return;
  }
}

const Painter::Page& Painter::PageFor(int index) {
  if (index >= Count(pages_)) pages_.resize(index + 1);
  Page& page = pages_[index];
  if (MemoryPage* memory = MemoryPage::Find(index)) {
    UploadChanges(page, *memory);
  } else if (page.decoding.valid()) {
    Upload(page, page.decoding.get());
    if (!page.texture) LogError("cannot load the atlas page {0}", AtlasPages()[index]);
  }
  return page;
}

bool Painter::CreateTexture(Page& page, Vec2i size) {
  page.tried = true;
  page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (!page.texture) return false;
  page.size = size;
  SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
  return true;
}

void Painter::Upload(Page& page, const Bitmap& premultiplied) {
  if (!CreateTexture(page, premultiplied.size)) return;
  SDL_UpdateTexture(page.texture, nullptr, premultiplied.pixels.data(), premultiplied.size.x * kBytesPerPixel);
  AddMipmaps(page);
}

void Painter::UploadChanges(Page& page, MemoryPage& memory) {
  const Bitmap& pixels = memory.Pixels();
  MemoryPage::Rows rows = memory.TakeChanges();
  if (!page.tried && CreateTexture(page, pixels.size)) rows = {0, pixels.size.y};
  if (!page.texture || rows.first == rows.end) return;
  for (int y = rows.first; y < rows.end; y += kRowsPerBand) {
    const Bitmap band = Premultiplied(RowsOf(pixels, {y, std::min(y + kRowsPerBand, rows.end)}));
    const SDL_Rect area{0, y, band.size.x, band.size.y};
    SDL_UpdateTexture(page.texture, &area, band.pixels.data(), band.size.x * kBytesPerPixel);
  }
  AddMipmaps(page);
}

// SDL has no mipmaps of its own, and without them outlines sparkle in a small window.
void Painter::AddMipmaps(const Page& page) {
  auto* generate = FindGl<void(GLenum)>("glGenerateMipmap");
  auto* set = FindGl<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
  if (!generate || !set || SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return;
  set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap);
  set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kMipmapBias);
  generate(GL_TEXTURE_2D);
  set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  SDL_GL_UnbindTexture(page.texture);
}

void Painter::Paint(const DrawList& list) {
  for (const DrawList::Batch& batch : list.Batches()) StartDecoding(batch.page);
  for (const DrawList::Batch& batch : list.Batches()) PageFor(batch.page);

  const Rect picture = PictureIn(OutputSize());
  const Vec2 zoom = picture.Size() / kCanvasSize;
  const auto toPixel = [&](Vec2 point) {
    return Vec2(picture.min.x + point.x * zoom.x, picture.max.y - point.y * zoom.y);
  };
  const auto toPixels = [&](const Rect& area) {
    const Vec2 low = toPixel({area.min.x, area.max.y}), high = toPixel({area.max.x, area.min.y});
    return SDL_Rect{Round(low.x), Round(low.y), Round(high.x) - Round(low.x), Round(high.y) - Round(low.y)};
  };

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Color background = list.background * 255;
  const SDL_Rect whole = toPixels(kCanvas);
  SDL_SetRenderDrawColor(renderer_, Round(background.r), Round(background.g), Round(background.b), 255);
  SDL_RenderFillRect(renderer_, &whole);

  std::vector<SDL_Vertex> vertices;
  for (const DrawList::Batch& batch : list.Batches()) {
    const Page& page = pages_[batch.page];
    const SDL_Rect clip = toPixels(batch.clip.Intersection(kCanvas));
    if (!page.texture || SDL_RectEmpty(&clip)) continue;
    vertices.clear();
    for (const DrawList::Point& point : list.Points().subspan(batch.firstPoint, batch.pointCount)) {
      const Vec2 pixel = toPixel(point.position);
      // SDL drops a whole batch for one coordinate that rounding has put outside the texture.
      const SDL_FPoint share{Clamp01(point.texel.x / page.size.x), Clamp01(point.texel.y / page.size.y)};
      vertices.push_back({{pixel.x, pixel.y}, {point.r, point.g, point.b, point.a}, share});
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetTextureBlendMode(page.texture, BlendModeOf(batch));
    SDL_RenderGeometry(renderer_, page.texture, vertices.data(), batch.pointCount, &list.Indices()[batch.firstIndex],
                       batch.indexCount);
  }
}

Bitmap Painter::ReadBack() {
  const Vec2i size = OutputSize();
  Bitmap bitmap{size, std::vector<std::uint8_t>(std::size_t{kBytesPerPixel} * size.x * size.y)};
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), size.x * kBytesPerPixel)) {
    return {};
  }
  for (std::size_t alpha = 3; alpha < bitmap.pixels.size(); alpha += kBytesPerPixel) bitmap.pixels[alpha] = 255;
  return bitmap;
}

void Painter::Present() { SDL_RenderPresent(renderer_); }

void Painter::Finish() {
  if (auto* finish = FindGl<void()>("glFinish")) finish();
}

double Painter::Coverage(const DrawList& list) const {
  double area = kCanvasSize.x * kCanvasSize.y;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.page < Count(pages_) && pages_[batch.page].texture) area += CoveredArea(list, batch);
  }
  return area / (kCanvasSize.x * kCanvasSize.y);
}

void Painter::SetVerticalSync(bool on) { SDL_RenderSetVSync(renderer_, on); }
