#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/assets/engine_settings.h"
#include "engine/base/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/painter.h"
#include "engine/scene/scene.h"

// How the painter brings atlas and memory pages to the graphics card, and lets them go.

namespace {

constexpr int kBytesPerPixel = 4;
/// Smaller copies than this would mix a sprite with its neighbours on the page.
constexpr int kSmallestMipmap = 2;
/// Stays with the sharper copy until it is shrunk to half, the most that smooth sampling covers without gaps.
constexpr float kMipmapBias = -0.5f;
/// With that bias, texels to a pixel beyond which the next smaller copy is used: below it mipmaps change nothing.
constexpr float kShrinkForMipmaps = 2;
/// A memory page is converted this much at a time, which spares a second copy of all of it.
constexpr int kRowsPerBand = 64;
/// Of a decoded atlas page a frame: a few milliseconds' copying.
constexpr std::size_t kBytesLoadedPerFrame = std::size_t{8} << 20;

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

void Painter::StartDecoding(int index) {
  if (index >= Count(AtlasPages())) return;
  pages_[index].wanted = true;
  if (pages_[index].tried || pages_[index].decoding.valid()) return;
  const std::string path = AssetFolder() / "atlas" / (AtlasPages()[index] + ".png");
  pages_[index].decoding = std::async(std::launch::async, [path] { return Premultiplied(LoadBitmap(path)); });
}

void Painter::FollowScene() {
  const Scene& scene = Scene::Current();
  if (scene.SceneName().empty()) return;
  std::vector<int> wanted = ScenePages(scene.SceneName());
  if (scene.Loading()) std::ranges::copy(ScenePages(scene.NextName()), std::back_inserter(wanted));
  const bool changed = std::exchange(scene_, scene.SceneName()) != scene.SceneName();
  for (int index = 0; changed && index < Count(AtlasPages()); ++index) pages_[index].wanted = false;
  for (const int index : wanted) StartDecoding(index);
  for (int index = 0; changed && index < Count(AtlasPages()); ++index) Release(pages_[index]);
  for (Page& page : pages_) {
    const bool decoded =
        page.decoding.valid() && page.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (decoded && !page.wanted) page = {};
    if (decoded || !page.loading.pixels.empty()) return void(LoadSome(page, kBytesLoadedPerFrame));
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
    LoadSome(page, SIZE_MAX);
  }
  return page;
}

bool Painter::LoadSome(Page& page, std::size_t bytes) {
  const bool decoded = page.decoding.valid() &&
                       (waitsForPages_ || page.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
  if (decoded) {
    page.loading = page.decoding.get();
    page.loadedRows = 0;
    if (!CreateTexture(page, page.loading.size)) page.loading = {};
  }
  if (page.loading.pixels.empty()) return page.texture != nullptr;
  const int rowBytes = page.loading.size.x * kBytesPerPixel;
  const int end = std::min(page.loading.size.y, page.loadedRows + std::max(1, static_cast<int>(bytes / rowBytes)));
  const SDL_Rect area{0, page.loadedRows, page.loading.size.x, end - page.loadedRows};
  SDL_UpdateTexture(page.texture, &area, page.loading.pixels.data() + std::size_t{1} * page.loadedRows * rowBytes,
                    rowBytes);
  page.loadedRows = end;
  if (end < page.loading.size.y) return false;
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
  generate(GL_TEXTURE_2D);
  set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  SDL_GL_UnbindTexture(page.texture);
}

void Painter::MipmapIfShrunk(const DrawList& list, const DrawList::Batch& batch, const Mapping& mapping) {
  if (batch.page >= Count(pages_)) return;
  Page& page = pages_[batch.page];
  if (page.mipmapped) return;
  const auto points = list.Points().subspan(batch.firstPoint, batch.pointCount);
  const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
  const auto shrunk = [&](std::size_t i) {
    const DrawList::Point &from = points[indices[i]], &to = points[indices[i + 1]];
    const float pixels = Length(mapping.toPixel(to.position) - mapping.toPixel(from.position));
    return Length(to.texel - from.texel) > kShrinkForMipmaps * pixels;
  };
  std::size_t i = 0;
  while (i + 1 < indices.size() && !shrunk(i)) i += 3;
  if (i + 1 < indices.size()) AddMipmaps(page);
}
