#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/assets/content.h"
#include "engine/assets/engine_settings.h"
#include "engine/base/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/painter.h"
#include "engine/scene/scene.h"
#include "engine/ui/pages_ahead.h"

// How the painter brings atlas and memory pages to the graphics card, and lets them go.

namespace {

constexpr int kBytesPerPixel = 4;
/// A memory page is converted this much at a time, which spares a second copy of all of it.
constexpr int kRowsPerBand = 64;
/// Of a decoded atlas page a frame: a few milliseconds' copying.
constexpr std::size_t kBytesLoadedPerFrame = std::size_t{8} << 20;
/// Atlas pages decoded at once. Each holds only a few bands outside the graphics card, and two keep ahead of the
/// loading.
constexpr int kPagesDecodedAtOnce = 2;
/// More than any page holds.
constexpr std::size_t kWholePage = SIZE_MAX;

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

/// Marks the entries of a page list that stand for the pages named in play.
constexpr char kNamedPages = '$';

void AddPages(const std::vector<std::string>& names, std::vector<int>& indices) {
  for (const std::string& name : names) {
    if (name.starts_with(kNamedPages)) {
      AddPages(NamedPages(name.substr(1)), indices);
      continue;
    }
    const auto found = std::ranges::find(AtlasPages(), name);
    if (found != AtlasPages().end()) indices.push_back(found - AtlasPages().begin());
  }
}

/// The atlas pages that content/engine.yaml says the scene draws.
std::vector<int> ScenePages(const std::string& scene) {
  const auto& pages = EngineSettings::Current().scenePages;
  std::vector<int> indices;
  AddPages(pages.Contains(scene) ? pages.Get(scene) : pages.Get(kOtherScenes), indices);
  return indices;
}

}  // namespace

void Painter::StartDecoding(int index) {
  if (index >= Count(AtlasPages())) return;
  Page& page = pages_[index];
  page.wanted = true;
  if (page.tried || page.decoder || page.queued) return;
  page.queued = true;
  queue_.push_back(index);
  // Off screen a picture is wanted at once, and a window's first page should not wait for a frame.
  DecodeQueued();
}

void Painter::NoteUnasked(int index) const {
  // Off screen every picture waits for its pages, and before the first scene is followed nothing has asked yet.
  if (waitsForPages_ || scene_.empty() || index >= Count(AtlasPages())) return;
  if (index < Count(pages_) && pages_[index].wanted) return;
  LogWarning("{0} draws from the atlas page {1}, which nothing asked for ahead", Scene::Current().SceneName(),
             AtlasPages()[index]);
}

void Painter::DecodeQueued() {
  int busy = static_cast<int>(std::ranges::count_if(pages_, [](const Page& page) { return page.decoder != nullptr; }));
  while (!queue_.empty() && (waitsForPages_ || busy < kPagesDecodedAtOnce)) {
    Page& page = pages_[queue_.front()];
    const std::string path = AssetFolder() / "atlas" / (AtlasPages()[queue_.front()] + ".png");
    queue_.pop_front();
    if (!page.queued) continue;
    page.queued = false;
    page.decoder = std::make_unique<PageDecoder>(path, page.ahead);
    ++busy;
  }
}

bool Painter::LeavesPages() {
  // Off screen every picture waits for its pages anyway; with no picture painted since the last, there is no frame.
  const bool leaves = !waitsForPages_ && paintStarted_ &&
                      LeavesPagesToNextFrame(std::chrono::steady_clock::now() - *paintStarted_, leftPages_);
  paintStarted_.reset();
  leftPages_ = leaves;
  return leaves;
}

void Painter::FollowScene() {
  const bool leavesPages = LeavesPages();
  if (!leavesPages) MakeSomeMipmaps();
  LetGoOfStaleParts();
  const Scene& scene = Scene::Current();
  std::vector<int> listed;
  bool changed = false;
  if (!scene.SceneName().empty()) {
    listed = ScenePages(scene.SceneName());
    if (scene.Loading()) std::ranges::copy(ScenePages(scene.NextName()), std::back_inserter(listed));
    changed = std::exchange(scene_, scene.SceneName()) != scene.SceneName();
    for (int index = 0; changed && index < Count(AtlasPages()); ++index) {
      pages_[index].wanted = pages_[index].askedSoon = false;
    }
  }
  // Asked for after those that the scene draws, which are shown first; wanted until the scene changes.
  std::vector<int> soon;
  AddPages(TakePagesWantedSoon(), soon);
  for (const int index : listed) StartDecoding(index);
  for (const int index : soon) {
    pages_[index].askedSoon = true;
    StartDecoding(index);
  }
  for (int index = 0; changed && index < Count(AtlasPages()); ++index) Release(pages_[index]);
  LetGoOfUnlisted(listed);
  DecodeQueued();
  if (leavesPages) return;
  std::size_t budget = kBytesLoadedPerFrame;
  for (Page& page : pages_) {
    if (page.decoder) budget -= std::min(budget, LoadSome(page, budget));
  }
}

void Painter::LetGoOfUnlisted(const std::vector<int>& listed) {
  for (int index = 0; index < Count(AtlasPages()); ++index) {
    Page& page = pages_[index];
    const bool named = std::ranges::find(listed, index) != listed.end();
    if (page.listed && !named && !page.askedSoon) {
      // A picture still drawing from it, as a flying shot might, is waited for.
      if (page.drawnAt == frame_) continue;
      page.wanted = false;
      Release(page);
    }
    page.listed = named;
  }
}

void Painter::Release(Page& page) {
  if (page.wanted) return;
  if (page.texture) SDL_DestroyTexture(page.texture);
  if (page.copies) SDL_DestroyTexture(page.copies);
  ReleaseParts(page);
  page = {};
}

void Painter::LoadFirstPages() {
  for (Page& page : pages_) {
    if (page.ahead) LoadSome(page, kWholePage);
  }
}

const Painter::Page& Painter::PageFor(int index) {
  if (index >= Count(pages_)) pages_.resize(index + 1);
  Page& page = pages_[index];
  if (MemoryPage* memory = MemoryPage::Find(index)) {
    UploadChanges(page, *memory);
  } else if (waitsForPages_ || (!shownWhole_ && page.ahead)) {
    LoadSome(page, kWholePage, true);
  }
  return page;
}

std::size_t Painter::LoadSome(Page& page, std::size_t bytes, bool wait) {
  wait = wait || waitsForPages_;
  if (page.queued && wait) DecodeQueued();
  if (!page.decoder) return 0;
  PageDecoder& decoder = *page.decoder;
  const Vec2i size = page.texture ? Vec2i(page.size) : decoder.Size(wait);
  // A page that cannot be read is not tried again.
  if (!page.texture && (size == Vec2i{0, 0} || !CreateTexture(page, size))) {
    page.tried = decoder.Done() || page.tried;
    if (page.tried) page.decoder = nullptr;
    return 0;
  }
  std::size_t loaded = 0;
  while (loaded < bytes) {
    const PageDecoder::Band band = decoder.Take(wait);
    if (band.rows == 0) break;
    const SDL_Rect area{0, band.firstRow, size.x, band.rows};
    SDL_UpdateTexture(page.texture, &area, band.pixels.data(), size.x * kBytesPerPixel);
    loaded += band.pixels.size();
  }
  if (!decoder.Done()) return loaded;
  if (decoder.Failed()) {
    LogError("the atlas page {0} cannot be read", AtlasPages()[&page - pages_.data()]);
    SDL_DestroyTexture(std::exchange(page.texture, nullptr));
  }
  page.decoder = nullptr;
  return loaded;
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
  const Vec2i size = memory.Size();
  const MemoryPage::Rows rows = memory.ChangesSince(std::exchange(page.written, memory.Written()));
  MemoryPage::Rows fresh{};
  bool copiesAfresh = false;
  SmallerCopies made;
  if (page.texture && page.size != Vec2(size)) {
    copiesAfresh = page.mipmapped || page.mipmapRows >= 0;
    made.copies = std::exchange(page.copies, nullptr);
    const int kept = MoveToSize(page, size);
    // The copies that were made of the rows kept, rounded down to whole rows of the smallest copy.
    made.rows = made.copies ? std::min(page.mipmapRows, kept) / (1 << kSmallestMipmap) * (1 << kSmallestMipmap) : 0;
    page.mipmapped = false;
    page.mipmapRows = -1;
    // What a new texture holds is undefined until it is loaded.
    fresh = {kept, size.y};
  }
  if (!page.tried && CreateTexture(page, size)) fresh = {0, size.y};
  if (page.texture) {
    UploadRows(page, memory, fresh);
    // Those from `fresh.first` on are loaded with it.
    UploadRows(page, memory, {rows.first, fresh.first < fresh.end ? std::min(rows.end, fresh.first) : rows.end});
  }
  if (copiesAfresh && page.texture) StartMipmaps(page, made);
  if (made.copies) SDL_DestroyTexture(made.copies);
  if (!page.texture || rows.first == rows.end) return;
  // Only the rows that changed are copied again, a few letters' worth where the whole page would take a long frame.
  if (page.mipmapRows > 0) return MipmapRowsAgain(page, rows);
  if (page.mipmapped && !copiesAfresh) AddMipmaps(page);
}

void Painter::UploadRows(Page& page, const MemoryPage& memory, MemoryPage::Rows rows) {
  for (int y = rows.first; y < rows.end; y += kRowsPerBand) {
    const Bitmap band = Premultiplied(memory.RowsOf({y, std::min(y + kRowsPerBand, rows.end)}));
    const SDL_Rect area{0, y, band.size.x, band.size.y};
    SDL_UpdateTexture(page.texture, &area, band.pixels.data(), band.size.x * kBytesPerPixel);
  }
}

int Painter::MoveToSize(Page& page, Vec2i size) {
  SDL_Texture* old = std::exchange(page.texture, nullptr);
  const Vec2i before(page.size);
  int kept = 0;
  if (CreateTexture(page, size) && before.x == size.x) {
    const int rows = std::min(before.y, size.y);
    if (CopyOnCard(old, page.texture, 0, {size.x, rows})) kept = rows;
  }
  SDL_DestroyTexture(old);
  return kept;
}
