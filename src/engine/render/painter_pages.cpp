#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <limits>

#include "engine/assets/content.h"
#include "engine/assets/engine_settings.h"
#include "engine/base/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/painter.h"
#include "engine/scene/scene.h"

// How the painter brings atlas and memory pages to the graphics card, and lets them go.

namespace {

constexpr int kBytesPerPixel = 4;
/// Stays with the sharper copy until it is shrunk to half, the most that smooth sampling covers without gaps.
constexpr float kMipmapBias = -0.5f;
/// With that bias, texels to a pixel beyond which the next smaller copy is used: below it mipmaps change nothing.
constexpr float kShrinkForMipmaps = 2;
/// A memory page is converted this much at a time, which spares a second copy of all of it.
constexpr int kRowsPerBand = 64;
/// Of a decoded atlas page a frame: a few milliseconds' copying.
constexpr std::size_t kBytesLoadedPerFrame = std::size_t{8} << 20;
/// Atlas pages decoded or on their way to the graphics card at once. Each holds all its pixels until it is there, so
/// more would raise the peak of memory by a page each, and decoding two at a time already keeps ahead of the loading.
constexpr int kPagesHeldAtOnce = 2;
/// More than any page holds, yet few enough rows of any page to count in an `int`.
constexpr std::size_t kWholePage = std::numeric_limits<int>::max();

/// With straight alpha, smooth sampling would mix the colour of transparent pixels into every edge.
void Premultiply(std::uint8_t* pixel) {
  const int alpha = pixel[3];
  if (alpha == 255) return;
  for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
}

Bitmap Premultiplied(Bitmap bitmap) {
  for (std::size_t i = 0; i < bitmap.pixels.size(); i += kBytesPerPixel) Premultiply(&bitmap.pixels[i]);
  return bitmap;
}

std::uint8_t* Row(SDL_Surface* surface, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
}

/// Premultiplied; null if the file cannot be read as a picture.
SDL_Surface* DecodePage(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(std::exchange(surface, converted));
  }
  if (!surface) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    std::uint8_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) Premultiply(row + x * kBytesPerPixel);
  }
  return surface;
}

Bitmap RowsOf(const Bitmap& bitmap, MemoryPage::Rows rows) {
  const auto row = [&](int y) { return bitmap.pixels.begin() + y * bitmap.size.x * kBytesPerPixel; };
  return {{bitmap.size.x, rows.end - rows.first}, {row(rows.first), row(rows.end)}};
}

/// The atlas pages that content/engine.yaml says the scene draws.
std::vector<int> ScenePages(const std::string& scene) {
  const auto& pages = EngineSettings::Current().scenePages;
  std::vector<int> indices;
  for (const std::string& name : pages.Contains(scene) ? pages.Get(scene) : pages.Get(kOtherScenes)) {
    const auto found = std::ranges::find(AtlasPages(), name);
    if (found != AtlasPages().end()) indices.push_back(found - AtlasPages().begin());
  }
  return indices;
}

}  // namespace

void Painter::FreeSurface::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void Painter::StartDecoding(int index) {
  if (index >= Count(AtlasPages())) return;
  Page& page = pages_[index];
  page.wanted = true;
  if (page.tried || page.decoding.valid() || page.queued) return;
  page.queued = true;
  queue_.push_back(index);
  // Off screen a picture is wanted at once, and a window's first page should not wait for a frame.
  DecodeQueued();
}

bool Painter::Decoded(const Page& page) const {
  return page.decoding.valid() &&
         (waitsForPages_ || page.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void Painter::DecodeQueued() {
  const auto held = [](const Page& page) { return page.decoding.valid() || page.loading; };
  int busy = static_cast<int>(std::ranges::count_if(pages_, held));
  while (!queue_.empty() && (waitsForPages_ || busy < kPagesHeldAtOnce)) {
    Page& page = pages_[queue_.front()];
    const std::string path = AssetFolder() / "atlas" / (AtlasPages()[queue_.front()] + ".png");
    queue_.pop_front();
    if (!page.queued) continue;
    page.queued = false;
    page.decoding = std::async(std::launch::async, [path] { return Pixels(DecodePage(path)); });
    ++busy;
  }
}

void Painter::FollowScene() {
  MakeSomeMipmaps();
  const Scene& scene = Scene::Current();
  if (scene.SceneName().empty()) return;
  std::vector<int> wanted = ScenePages(scene.SceneName());
  if (scene.Loading()) std::ranges::copy(ScenePages(scene.NextName()), std::back_inserter(wanted));
  const bool changed = std::exchange(scene_, scene.SceneName()) != scene.SceneName();
  for (int index = 0; changed && index < Count(AtlasPages()); ++index) pages_[index].wanted = false;
  for (const int index : wanted) StartDecoding(index);
  for (int index = 0; changed && index < Count(AtlasPages()); ++index) Release(pages_[index]);
  DecodeQueued();
  for (Page& page : pages_) {
    const bool decoded = Decoded(page);
    if (decoded && !page.wanted) page = {};
    if (decoded || page.loading) return void(LoadSome(page, kBytesLoadedPerFrame));
  }
}

void Painter::Release(Page& page) {
  if (page.wanted || page.decoding.valid()) return;
  if (page.texture) SDL_DestroyTexture(page.texture);
  page = {};
}

const Painter::Page& Painter::PageFor(int index) {
  if (index >= Count(pages_)) pages_.resize(index + 1);
  Page& page = pages_[index];
  if (MemoryPage* memory = MemoryPage::Find(index)) {
    UploadChanges(page, *memory);
  } else if (waitsForPages_) {
    LoadSome(page, kWholePage);
  }
  return page;
}

bool Painter::LoadSome(Page& page, std::size_t bytes) {
  if (page.queued && waitsForPages_) DecodeQueued();
  if (Decoded(page)) {
    page.loading = page.decoding.get();
    page.loadedRows = 0;
    if (page.loading && !CreateTexture(page, {page.loading->w, page.loading->h})) page.loading = {};
    // A page that cannot be read is not tried again.
    page.tried = true;
  }
  if (!page.loading) return page.texture != nullptr;
  SDL_Surface& pixels = *page.loading;
  const int end = std::min(pixels.h, page.loadedRows + std::max(1, static_cast<int>(bytes / pixels.pitch)));
  const SDL_Rect area{0, page.loadedRows, pixels.w, end - page.loadedRows};
  SDL_UpdateTexture(page.texture, &area, Row(&pixels, page.loadedRows), pixels.pitch);
  page.loadedRows = end;
  if (end < pixels.h) return false;
  page.loading = {};
  return true;
}

bool Painter::CreateTexture(Page& page, Vec2i size) {
  page.tried = true;
  if (size.x <= 0 || size.y <= 0) return false;
  page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (!page.texture) return false;
  page.size = size;
  SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
  return true;
}

void Painter::UploadChanges(Page& page, MemoryPage& memory) {
  const Bitmap& pixels = memory.Pixels();
  MemoryPage::Rows rows = memory.TakeChanges();
  if (page.texture && page.size != Vec2(pixels.size)) {
    // A texture keeps its size, so a page that has grown is loaded afresh.
    SDL_DestroyTexture(std::exchange(page.texture, nullptr));
    page.tried = false;
  }
  if (!page.tried && CreateTexture(page, pixels.size)) rows = {0, pixels.size.y};
  if (!page.texture || rows.first == rows.end) return;
  for (int y = rows.first; y < rows.end; y += kRowsPerBand) {
    const Bitmap band = Premultiplied(RowsOf(pixels, {y, std::min(y + kRowsPerBand, rows.end)}));
    const SDL_Rect area{0, y, band.size.x, band.size.y};
    SDL_UpdateTexture(page.texture, &area, band.pixels.data(), band.size.x * kBytesPerPixel);
  }
  if (page.mipmapped) AddMipmaps(page);
}

// SDL has no mipmaps of its own, and without them outlines sparkle in a small window.
void Painter::AddMipmaps(Page& page) {
  page.mipmapped = true;
  auto* generate = FindGl<void(GLenum)>("glGenerateMipmap");
  auto* set = FindGl<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
  if (!generate || !set || SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return;
  set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap);
  set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kMipmapBias);
  // Those of an atlas page are made already, by `StartMipmaps`.
  if (page.mipmapRows < 0) generate(GL_TEXTURE_2D);
  set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  SDL_GL_UnbindTexture(page.texture);
}

void Painter::MipmapIfShrunk(const DrawList& list, const DrawList::Batch& batch, const Mapping& mapping) {
  if (batch.page >= Count(pages_)) return;
  Page& page = pages_[batch.page];
  if (page.mipmapped || page.mipmapRows >= 0) return;
  const auto points = list.Points().subspan(batch.firstPoint, batch.pointCount);
  const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
  const auto shrunk = [&](std::size_t i) {
    const DrawList::Point &from = points[indices[i]], &to = points[indices[i + 1]];
    const float pixels = Length(mapping.toPixel(to.position) - mapping.toPixel(from.position));
    return Length(to.texel - from.texel) > kShrinkForMipmaps * pixels;
  };
  std::size_t i = 0;
  while (i + 1 < indices.size() && !shrunk(i)) i += 3;
  if (i + 1 < indices.size()) StartMipmaps(page);
}
