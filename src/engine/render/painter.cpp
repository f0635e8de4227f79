#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/platform/window.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_functions.h"

namespace {

constexpr int kBytesPerPixel = 4;
/// Blocks of this size or more are mapped on their own, and go back to the system when they are freed.
constexpr int kOwnMappingBytes = 256 << 10;
/// A still that has not been shown for this many frames is let go; a still picture comes back at the cost of one draw.
/// No more are kept than one picture has shown at once.
constexpr int kStillFrames = 90;
/// Textures of stills let go that are kept to copy the next ones into. The driver holds on to many a destroyed still's
/// texture until the window closes: over a minute and a half of a painted run, ten more than the painter kept.
constexpr std::size_t kSpareStills = 4;
/// The most canvases that stills are drawn on at once. A view's first picture draws a few dozen stills: beyond these,
/// a still is copied out of its canvas to draw the next on, which waits for its picture, but the rasteriser has had
/// the others' drawing to finish it meanwhile. A copy of each still is held beside its canvas until it is copied out.
constexpr int kStillCanvases = 8;
/// How often the pages of the allocator's free blocks are given back: it takes a millisecond or two.
constexpr int kFramesBetweenTrims = 600;

SDL_BlendMode BlendModeOf(const DrawList& list, const DrawList::Batch& batch, bool intoTexture) {
  if (batch.multiply) return SDL_BLENDMODE_MOD;
  // Copying costs the rasteriser less than blending, and an opaque picture looks the same either way.
  const Still* still = list.StillOn(batch.page);
  if (still && still->opaque && !list.veiled) return SDL_BLENDMODE_NONE;
  const SDL_BlendFactor alpha = intoTexture ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ZERO;
  const SDL_BlendFactor alphaKept = intoTexture ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_ONE;
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    alpha, alphaKept, SDL_BLENDOPERATION_ADD);
}

/// How far, in pixels, a still's texel may lie from a pixel for the still to count as shown texel for pixel.
constexpr float kTexelForPixel = 1.0f / 64;

/// By how much to move the texels of a still's points, whose pixels on the target `pixelOf` gives, so that each pixel's
/// centre falls on a texel's; nothing unless the still is shown texel for pixel. There the nearest texel is what smooth
/// sampling would give, and it costs the rasteriser less. The stills of a view span whole pixels, so that they all
/// move alike and their seams stay closed.
template <class PixelOf>
std::optional<Vec2> OntoWholeTexels(std::span<const DrawList::Point> points, PixelOf pixelOf) {
  if (points.empty()) return {};
  const Vec2 offset = points[0].texel - pixelOf(points[0].position);
  for (const DrawList::Point& point : points) {
    const Vec2 off = point.texel - pixelOf(point.position) - offset;
    if (std::abs(off.x) > kTexelForPixel || std::abs(off.y) > kTexelForPixel) return {};
  }
  return glm::round(offset) - offset;
}

Vec2i SizeOf(SDL_Texture* texture) {
  Vec2i size{0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

using CopyImage = void(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei,
                       GLsizei, GLsizei);

/// The OpenGL functions that copy stills out of their canvases, looked up once in each new window's context.
struct CopyGl {
  void (*getInteger)(GLenum, GLint*) = nullptr;
  CopyImage* copyImage = nullptr;
  GLenum (*error)() = nullptr;
};

CopyGl& CopyFunctions() {
  static CopyGl gl;
  return gl;
}

void FindCopyFunctions() {
  CopyFunctions() = {FindGl<void(GLenum, GLint*)>("glGetIntegerv"), FindGl<CopyImage>("glCopyImageSubData"),
                     FindGl<GLenum()>("glGetError")};
}

/// The name by which OpenGL knows the texture.
GLuint GlName(SDL_Texture* texture) {
  GLint name = 0;
  auto* getInteger = CopyFunctions().getInteger;
  if (!getInteger || SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return 0;
  getInteger(GL_TEXTURE_BINDING_2D, &name);
  SDL_GL_UnbindTexture(texture);
  return name;
}

/// Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
bool StartVideo(Painter::Target target) {
  const bool offscreen = target == Painter::Target::Offscreen;
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // The real window catches termination itself, so that it need not wait for a frame.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!offscreen && !SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (offscreen || (driver != "offscreen" && driver != "dummy")) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

/// Names beyond those that the renderer gives its shader programs when it starts.
constexpr unsigned kProgramNamesTried = 256;

/// The renderer compiles a shader program for every pixel format that it knows, and the driver keeps each one's
/// compiled code, over ten megabytes in all. The game only draws single textures and plain colours: the programs that
/// sample a second plane, as video formats need, are let go.
void LetGoOfVideoPrograms() {
  const auto isProgram = FindGl<unsigned char(unsigned)>("glIsProgram");
  const auto location = FindGl<int(unsigned, const char*)>("glGetUniformLocation");
  const auto attached = FindGl<void(unsigned, int, int*, unsigned*)>("glGetAttachedShaders");
  const auto deleteShader = FindGl<void(unsigned)>("glDeleteShader");
  const auto deleteProgram = FindGl<void(unsigned)>("glDeleteProgram");
  if (!isProgram || !location || !attached || !deleteShader || !deleteProgram) return;
  for (unsigned name = 1; name < kProgramNamesTried; ++name) {
    if (!isProgram(name) || location(name, "tex1") < 0) continue;
    std::array<unsigned, 2> shaders{};
    int count = 0;
    attached(name, Count(shaders), &count, shaders.data());
    deleteProgram(name);
    for (int i = 0; i < count; ++i) deleteShader(shaders[i]);
  }
}

}  // namespace

Painter::Painter(Target target, const std::string& title, Vec2i size, const std::vector<std::string>& firstPages)
    : pages_(AtlasPages().size()), waitsForPages_(target == Target::Offscreen) {
#if defined(__GLIBC__)
  // Pages, their decoding and the stills' textures take megabytes each. Left to itself, the allocator raises the size
  // that it maps on its own to the largest block freed so far, and then carves such blocks from its heap, which
  // scatters and only grows over a run.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
  if (!StartVideo(target)) throw std::runtime_error("there is no display to open a window on");
  IMG_Init(IMG_INIT_PNG);
  // Before any page is decoded on another thread: SDL works out the processor's features on first use, without a
  // lock, and threads that ask at once may lose some of them for good, the sound's converters among them.
  SDL_HasSSE2();
  for (const std::string& name : firstPages) {
    const int index = std::ranges::find(AtlasPages(), name) - AtlasPages().begin();
    if (index < Count(pages_)) pages_[index].ahead = true;
    StartDecoding(index);
  }
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Everything is drawn in order, with no depth or stencil test. Asked for one, the driver would keep a depth buffer as
  // large as the window beside it: 8 MB at 1920x1080, cleared and never read.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_) {
    FindGlFunctions();
    FindCopyFunctions();
    LetGoOfVideoPrograms();
    LoadFirstPages();
    return;
  }
  const std::string reason = SDL_GetError();
  Close();
  throw std::runtime_error("cannot draw with OpenGL: " + reason);
}

Painter::~Painter() { Close(); }

void Painter::Close() {
  for (const auto& [key, still] : stills_) SDL_DestroyTexture(still.texture);
  stills_.clear();
  for (SDL_Texture* spare : spareStills_) SDL_DestroyTexture(spare);
  spareStills_.clear();
  for (SDL_Texture* canvas : stillCanvases_) SDL_DestroyTexture(canvas);
  stillCanvases_.clear();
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

void Painter::LoadPagesOf(const DrawList& list) {
  for (const DrawList::Batch& batch : list.Batches()) {
    if (list.StillOn(batch.page)) continue;
    NoteUnasked(batch.page);
    StartDecoding(batch.page);
    if (batch.page < Count(pages_)) pages_[batch.page].drawnAt = frame_;
  }
  for (const DrawList::Batch& batch : list.Batches()) {
    if (!list.StillOn(batch.page)) PageFor(batch.page);
  }
}

std::pair<SDL_Texture*, Vec2> Painter::TextureFor(const DrawList& list, int page) const {
  if (const Still* still = list.StillOn(page)) {
    const auto kept = stills_.find(still->key);
    return kept == stills_.end() ? std::pair<SDL_Texture*, Vec2>{nullptr, kOne}
                                 : std::pair{kept->second.texture, kept->second.size};
  }
  if (page >= Count(pages_) || pages_[page].decoder) return {nullptr, kOne};
  return {pages_[page].texture, pages_[page].size};
}

void Painter::Paint(const DrawList& list) {
  ++frame_;
  paintStarted_ = std::chrono::steady_clock::now();
  LoadPagesOf(list);
  // Until now, its pages were waited for.
  if (!list.Batches().empty()) shownWhole_ = true;
  PrepareStills(list);

  const Rect picture = PictureIn(OutputSize());
  const Vec2 zoom = picture.Size() / kCanvasSize;
  const auto toPixel = [&](Vec2 point) {
    return Vec2(picture.min.x + point.x * zoom.x, picture.max.y - point.y * zoom.y);
  };
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color background = list.background * 255;
  // Bars beside the picture are only black once they are painted black. Without bars, a veiled picture's background
  // is laid by the clear, which costs far less than filling.
  const bool bars = picture.Size() != Vec2(OutputSize());
  if (list.veiled && !bars) {
    SDL_SetRenderDrawColor(renderer_, Round(background.r), Round(background.g), Round(background.b), 255);
    SDL_RenderClear(renderer_);
  } else if (!list.opaque || bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!list.opaque || (list.veiled && bars)) {
    const Vec2 low = toPixel({0, kCanvasSize.y}), high = toPixel({kCanvasSize.x, 0});
    const SDL_Rect whole{Round(low.x), Round(low.y), Round(high.x) - Round(low.x), Round(high.y) - Round(low.y)};
    SDL_SetRenderDrawColor(renderer_, Round(background.r), Round(background.g), Round(background.b), 255);
    SDL_RenderFillRect(renderer_, &whole);
  }
  DrawBatches(list, {kCanvas, toPixel});
}

void Painter::DrawBatches(const DrawList& list, const Mapping& mapping) {
  const auto toPixels = [&](const Rect& area) {
    const Vec2 a = mapping.toPixel(area.min), b = mapping.toPixel(area.max);
    const Vec2 low = glm::min(a, b), high = glm::max(a, b);
    return SDL_Rect{Round(low.x), Round(low.y), Round(high.x) - Round(low.x), Round(high.y) - Round(low.y)};
  };
  std::vector<SDL_Vertex> vertices;
  for (int index = 0; index < Count(list.Batches()); ++index) {
    const DrawList::Batch& batch = list.Batches()[index];
    const auto [texture, size] = TextureFor(list, batch.page);
    const SDL_Rect clip = toPixels(batch.clip.Intersection(mapping.bounds));
    if (!texture || SDL_RectEmpty(&clip)) continue;
    auto points = list.Points().subspan(batch.firstPoint, batch.pointCount);
    auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
    const bool still = list.StillOn(batch.page) != nullptr;
    const std::optional<Vec2> moved = still ? OntoWholeTexels(points, mapping.toPixel) : std::nullopt;
    if (still) SampleNearest(texture, moved.has_value());
    // The ground that an opaque part of the interface hides is not drawn there.
    if (still && coverCut_.Cut(list, index)) {
      points = coverCut_.Points();
      indices = coverCut_.Indices();
    }
    vertices.clear();
    for (const DrawList::Point& point : points) {
      const Vec2 pixel = mapping.toPixel(point.position), texel = point.texel + moved.value_or(kZero);
      // SDL drops a whole batch for one coordinate that rounding has put outside the texture.
      const SDL_FPoint share{Clamp01(texel.x / size.x), Clamp01(texel.y / size.y)};
      vertices.push_back({{pixel.x, pixel.y}, {point.r, point.g, point.b, point.a}, share});
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetTextureBlendMode(texture, BlendModeOf(list, batch, mapping.intoTexture));
    DrawTriangles(list, batch, texture, vertices, indices, size);
  }
}

void Painter::PrepareStills(const DrawList& list) {
  CopyOutStills();
  std::size_t shown = 0;
  for (const DrawList::Batch& batch : list.Batches()) {
    const Still* still = list.StillOn(batch.page);
    if (!still) continue;
    StillTexture& kept = stills_[still->key];
    if (!kept.texture) kept = {DrawStill(*still), Vec2(still->pixels), 0, ++stillsDrawn_};
    if (std::exchange(kept.shownAt, frame_) != frame_) ++shown;
  }
  mostStillsShown_ = std::max(mostStillsShown_, shown);
  std::erase_if(stills_, [&](const auto& entry) {
    const bool stale = frame_ - entry.second.shownAt > kStillFrames;
    if (stale) LetGoOfStill(entry.second);
    return stale || !entry.second.texture;
  });
  // Those that were left last go first: turning back over the line just crossed finds them still there.
  while (stills_.size() > mostStillsShown_) {
    const auto oldest = std::ranges::min_element(
        stills_, [](const auto& a, const auto& b) { return a.second.shownAt < b.second.shownAt; });
    LetGoOfStill(oldest->second);
    stills_.erase(oldest);
  }
}

void Painter::LetGoOfStill(const StillTexture& still) {
  if (!still.texture) return;
  if (still.onCanvas) {
    KeepCanvas(still.texture);
    return;
  }
  // The spare left first goes first: it may be of a size that the view no longer asks for.
  if (spareStills_.size() == kSpareStills) {
    SDL_DestroyTexture(spareStills_.front());
    spareStills_.erase(spareStills_.begin());
  }
  spareStills_.push_back(still.texture);
}

void Painter::CopyOutStills() {
  for (auto& [key, still] : stills_) {
    if (still.onCanvas && !CopyOut(still)) return;
  }
}

bool Painter::CanCopyOnCard() { return CopyFunctions().copyImage && CopyFunctions().error; }

bool Painter::CopyOnCard(SDL_Texture* from, SDL_Texture* to, int level, Vec2i size) {
  if (!CanCopyOnCard()) return false;
  if (size.x <= 0 || size.y <= 0) return true;
  // Draws that SDL still holds may sample either texture.
  SDL_RenderFlush(renderer_);
  CopyFunctions().copyImage(GlName(from), GL_TEXTURE_2D, level, 0, 0, 0, GlName(to), GL_TEXTURE_2D, level, 0, 0, 0,
                            size.x, size.y, 1);
  return CopyFunctions().error() == GL_NO_ERROR;
}

bool Painter::CopyOut(StillTexture& still) {
  const Vec2i size(still.size);
  SDL_Texture* copy = CanCopyOnCard() ? SpareStill(size) : nullptr;
  if (!copy) return false;
  if (!CopyOnCard(still.texture, copy, 0, size)) {
    SDL_DestroyTexture(copy);
    return false;
  }
  KeepCanvas(std::exchange(still.texture, copy));
  still.onCanvas = 0;
  return true;
}

void Painter::KeepCanvas(SDL_Texture* canvas) {
  if (Count(stillCanvases_) == kStillCanvases) {
    SDL_DestroyTexture(canvas);
    return;
  }
  stillCanvases_.push_back(canvas);
}

SDL_Texture* Painter::DrawStill(const Still& still) {
  DrawList sketch;
  const float scale = still.pixels.x / still.area.Size().x;
  sketch.view = {scale, -still.area.min * scale};
  sketch.clip = {kZero, Vec2(still.pixels)};
  still.draw(sketch);
  LoadPagesOf(sketch);
  // A still is kept, so it waits until all of its pages are there.
  const auto there = [&](const DrawList::Batch& batch) { return TextureFor(sketch, batch.page).first != nullptr; };
  if (!std::ranges::all_of(sketch.Batches(), there)) return nullptr;
  SDL_Texture* texture = StillCanvas(still.pixels);
  if (!texture) return nullptr;

  SDL_SetRenderTarget(renderer_, texture);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const float height = still.pixels.y;
  DrawBatches(sketch, {sketch.clip, [height](Vec2 point) { return Vec2(point.x, height - point.y); }, true});
  SDL_SetRenderTarget(renderer_, nullptr);
  return texture;
}

void Painter::SampleNearest(SDL_Texture* texture, bool nearest) {
  const SDL_ScaleMode wanted = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &mode);
  if (mode == wanted) return;
  // The renderer sets the texture's sampling at once, and draws that it still holds would take it too.
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(texture, wanted);
}

SDL_Texture* Painter::SpareStill(Vec2i size) {
  const auto found = std::ranges::find_if(spareStills_, [size](SDL_Texture* spare) { return SizeOf(spare) == size; });
  if (found != spareStills_.end()) {
    SDL_Texture* texture = *found;
    spareStills_.erase(found);
    return texture;
  }
  return NewStillTexture(size, false);
}

SDL_Texture* Painter::StillCanvas(Vec2i size) {
  // Those of another size are left from a view of another scale.
  std::erase_if(stillCanvases_, [size](SDL_Texture* canvas) {
    const bool other = SizeOf(canvas) != size;
    if (other) SDL_DestroyTexture(canvas);
    return other;
  });
  const auto onCanvas = [](const auto& entry) { return entry.second.onCanvas != 0; };
  const auto first = [](const auto& a, const auto& b) { return a.second.onCanvas < b.second.onCanvas; };
  if (stillCanvases_.empty() && std::ranges::count_if(stills_, onCanvas) >= kStillCanvases) {
    auto drawn = stills_ | std::views::filter(onCanvas);
    CopyOut(std::ranges::min_element(drawn, first)->second);
  }
  if (stillCanvases_.empty()) return NewStillTexture(size, true);
  SDL_Texture* canvas = stillCanvases_.back();
  stillCanvases_.pop_back();
  return canvas;
}

SDL_Texture* Painter::NewStillTexture(Vec2i size, bool canvas) {
  const SDL_TextureAccess access = canvas ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, size.x, size.y);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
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

void Painter::Present() {
  SDL_RenderPresent(renderer_);
  if (!shownWhole_) return;
  if (std::exchange(startupReturned_, true) && frame_ % kFramesBetweenTrims != 0) return;
#if defined(__GLIBC__)
  // Reading and checking the content, the first pages and the first pictures' shaders leave free blocks all over the
  // allocator's heaps, and so do a scene's loading and the driver's work on a crowded frame. The allocator keeps their
  // pages for good unless asked: over a run, they came to a third of its main heap.
  malloc_trim(0);
#endif
}

void Painter::Finish() {
  if (auto* finish = FindGl<void()>("glFinish")) finish();
}

double Painter::Coverage(const DrawList& list) {
  // Over a veiled picture the background is laid by a clear, unless there are bars beside it: see `Paint`.
  const bool filled = !list.opaque || (list.veiled && PictureIn(OutputSize()).Size() != Vec2(OutputSize()));
  double area = filled ? kCanvasSize.x * kCanvasSize.y : 0;
  for (int index = 0; index < Count(list.Batches()); ++index) {
    const DrawList::Batch& batch = list.Batches()[index];
    if (!TextureFor(list, batch.page).first) continue;
    area += list.StillOn(batch.page) ? coverCut_.CoveredAreaOf(list, index) : CoveredArea(list, batch);
  }
  return area / (kCanvasSize.x * kCanvasSize.y);
}

void Painter::SetVerticalSync(bool on) { SDL_RenderSetVSync(renderer_, on); }
