#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/gl_functions.h"
#include "engine/render/painter.h"

// How an atlas page gets the smaller copies that it is drawn from once it is drawn small. Making them all at once
// would hold up a frame for as long as ten, so they are made a band of rows a frame from the texture itself.

namespace {

constexpr int kBytesPerPixel = 4;
/// Of the page's pixels a frame: a few milliseconds' reading, averaging and copying.
constexpr std::size_t kBytesMipmappedPerFrame = std::size_t{4} << 20;
/// Stays with the sharper copy until it is shrunk to half, the most that smooth sampling covers without gaps.
constexpr float kMipmapBias = -0.5f;
/// Triangles that shrink a page more than this are drawn from its smaller copies, or from those of the part of it that
/// they show, and the others from its full size, where smooth sampling still takes in every texel. It is a little
/// over the two at which the sampler turns to the first smaller copy: art drawn at exactly half its size, as the hero
/// and the item icons are at 1080p, would otherwise be sampled from the full size at some pixels and from the smaller
/// copy at others, as the rounding falls.
constexpr float kShrinkForSmallerCopies = 2.02f;
/// Up to this shrink, the sampler takes every pixel of a page's own copies from the first, the page at half its size:
/// it turns to the next where log2(shrink / 2) + `kMipmapBias` reaches one half, at a shrink of 4. Triangles that
/// shrink the page less are drawn from that copy sampled as a texture of one size, which gives the same texels without
/// choosing a copy for each pixel. The rasteriser's own measure of the shrink is never more than `TexelsPerPixel`; the
/// margin keeps clear of the turn, where rounding could go either way.
constexpr float kShrinkWithinFirstCopy = 3.9f;
/// A part's edges lie on whole texels of the smallest copy, so that its copies hold what the page's would.
constexpr int kPartAlignment = 1 << 2;
/// Around the texels that a triangle shows, so that smooth sampling of the smallest copy finds what the page's would.
constexpr int kPartMargin = kPartAlignment;
/// Once a page's parts hold this share of its texels, it gets smaller copies of its own, which cost about a third.
constexpr int kPartsPerPage = 4;
/// Or once one frame draws this many of its parts: a page drawn small in many places at once, as the crowd's is in a
/// small window, is drawn from its own copies in fewer draws. The parts that frames drew one after another, as the
/// icons of the items that a run has gathered are, hold less than the page's copies would.
constexpr std::size_t kMostParts = 16;

/// The OpenGL functions that this needs; null members where the driver lacks them.
struct Gl {
  void (*getInteger)(GLenum, GLint*) = FindGl<void(GLenum, GLint*)>("glGetIntegerv");
  void (*store)(GLenum, GLint) = FindGl<void(GLenum, GLint)>("glPixelStorei");
  void (*read)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
               void*) = FindGl<void(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
  void (*image)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) =
      FindGl<void(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>("glTexImage2D");
  void (*upload)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) =
      FindGl<void(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>("glTexSubImage2D");
  void (*genFramebuffers)(GLsizei, GLuint*) = FindGl<void(GLsizei, GLuint*)>("glGenFramebuffers");
  void (*bindFramebuffer)(GLenum, GLuint) = FindGl<void(GLenum, GLuint)>("glBindFramebuffer");
  void (*attach)(GLenum, GLenum, GLenum, GLuint,
                 GLint) = FindGl<void(GLenum, GLenum, GLenum, GLuint, GLint)>("glFramebufferTexture2D");
  void (*genSamplers)(GLsizei, GLuint*) = FindGl<void(GLsizei, GLuint*)>("glGenSamplers");
  void (*samplerInteger)(GLuint, GLenum, GLint) = FindGl<void(GLuint, GLenum, GLint)>("glSamplerParameteri");
  void (*samplerFloat)(GLuint, GLenum, GLfloat) = FindGl<void(GLuint, GLenum, GLfloat)>("glSamplerParameterf");
  void (*bindSampler)(GLuint, GLuint) = FindGl<void(GLuint, GLuint)>("glBindSampler");

  bool Complete() const {
    return getInteger && store && read && image && upload && genFramebuffers && bindFramebuffer && attach;
  }
};

Gl& Known() {
  static Gl gl;
  return gl;
}

const Gl& Functions() { return Known(); }

bool HasSamplers(const Gl& gl) { return gl.genSamplers && gl.samplerInteger && gl.samplerFloat && gl.bindSampler; }

/// Samples the smaller copies as an atlas page needs: see `kMipmapBias`. Zero where the driver has no samplers.
unsigned MakeMipmapSampler() {
  const Gl& gl = Functions();
  if (!HasSamplers(gl)) return 0;
  GLuint sampler = 0;
  gl.genSamplers(1, &sampler);
  gl.samplerInteger(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  gl.samplerInteger(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.samplerInteger(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.samplerInteger(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.samplerFloat(sampler, GL_TEXTURE_LOD_BIAS, kMipmapBias);
  return sampler;
}

/// The most texels that a pixel of the triangle spans in any direction: the larger singular value of the map from
/// the target's pixels to the page's. Zero for a triangle without area, which draws nothing.
float TexelsPerPixel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vec2 size) {
  const Vec2 p1(b.position.x - a.position.x, b.position.y - a.position.y);
  const Vec2 p2(c.position.x - a.position.x, c.position.y - a.position.y);
  const Vec2 t1 = Vec2(b.tex_coord.x - a.tex_coord.x, b.tex_coord.y - a.tex_coord.y) * size;
  const Vec2 t2 = Vec2(c.tex_coord.x - a.tex_coord.x, c.tex_coord.y - a.tex_coord.y) * size;
  const float area = p1.x * p2.y - p2.x * p1.y;
  if (area == 0) return 0;
  // Texels per pixel along x and along y: the columns of the map.
  const Vec2 alongX = (t1 * p2.y - t2 * p1.y) / area, alongY = (t2 * p1.x - t1 * p2.x) / area;
  const float squares = LengthSquared(alongX) + LengthSquared(alongY);
  const float determinant = alongX.x * alongY.y - alongY.x * alongX.y;
  const float spread = std::sqrt(std::max(0.0f, squares * squares - 4 * determinant * determinant));
  return std::sqrt((squares + spread) / 2);
}

/// The texels, rounded out to whole texels of the smallest copy with a margin, that the corners show of a page.
TexelArea PartAround(std::span<const SDL_Vertex> vertices, std::span<const int> corners, Vec2 size) {
  Vec2 low(1), high(0);
  for (const int corner : corners) {
    const Vec2 share(vertices[corner].tex_coord.x, vertices[corner].tex_coord.y);
    low = glm::min(low, share), high = glm::max(high, share);
  }
  constexpr float kAlignment = kPartAlignment;
  const Vec2i first =
      glm::max(Vec2i(glm::floor((low * size - float(kPartMargin)) / kAlignment)) * kPartAlignment, Vec2i(0));
  const Vec2i end =
      glm::min(Vec2i(glm::ceil((high * size + float(kPartMargin)) / kAlignment)) * kPartAlignment, Vec2i(size));
  return {first, end - first};
}

/// The end of the run of triangles from `first` that are joined by their corners, as those of one sprite are.
int JoinedFrom(const int* indices, int first, int triangles) {
  const auto joined = [&](int triangle) {
    const int* previous = indices + 3 * (triangle - 1);
    return std::ranges::any_of(std::span(indices + 3 * triangle, 3), [&](int corner) {
      return std::ranges::find(previous, previous + 3, corner) != previous + 3;
    });
  };
  int end = first + 1;
  while (end < triangles && joined(end)) ++end;
  return end;
}

/// Equal for equal parts of a page.
std::uint64_t PartKey(const TexelArea& texels) {
  constexpr int kBits = 16;
  const auto field = [](int value) { return static_cast<std::uint64_t>(value) & ((1ull << kBits) - 1); };
  return field(texels.corner.x) | field(texels.corner.y) << kBits | field(texels.size.x) << 2 * kBits |
         field(texels.size.y) << 3 * kBits;
}

/// Rows of a whole number of the smallest copy's pixels, at least one.
int RowsFor(std::size_t bytes, int width, int multiple) {
  const int rows = static_cast<int>(bytes / (std::size_t{kBytesPerPixel} * width));
  return std::max(multiple, rows / multiple * multiple);
}

}  // namespace

void Painter::FindGlFunctions() { Known() = Gl(); }

void Painter::StartMipmaps(Page& page, const SmallerCopies& made) {
  const Gl& gl = Functions();
  if (!mipmapSampler_) mipmapSampler_ = MakeMipmapSampler();
  // Without a sampler, the page's texture is itself sampled from smaller copies, which it must then hold.
  if (!gl.Complete() || !mipmapSampler_) return AddMipmaps(page);
  Vec2i size = glm::max(Vec2i(page.size) / 2, Vec2i(1));
  page.copies = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (!page.copies || SDL_GL_BindTexture(page.copies, nullptr, nullptr) != 0) {
    if (page.copies) SDL_DestroyTexture(std::exchange(page.copies, nullptr));
    return AddMipmaps(page);
  }
  SDL_SetTextureScaleMode(page.copies, SDL_ScaleModeLinear);
  // Every level before the first draw, so that the driver lays them out once and copies nothing.
  for (int level = 1; level < kSmallestMipmap; ++level) {
    size = glm::max(size / 2, Vec2i(1));
    gl.image(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  SDL_GL_UnbindTexture(page.copies);
  page.mipmapRows = 0;
  if (made.copies && made.rows > 0) {
    bool copied = true;
    int width = static_cast<int>(page.size.x);
    for (int level = 0; level < kSmallestMipmap; ++level) {
      width = std::max(width / 2, 1);
      copied = copied && CopyOnCard(made.copies, page.copies, level, {width, made.rows >> (level + 1)});
    }
    if (copied) page.mipmapRows = made.rows;
  }
  // Off screen a picture is wanted whole at once.
  while (waitsForPages_ && !page.mipmapped) MakeSomeMipmaps();
}

void Painter::MakeSomeMipmaps() {
  const auto started = [](const Page& page) { return page.mipmapRows >= 0 && !page.mipmapped && page.texture; };
  const auto found = std::ranges::find_if(pages_, started);
  if (found == pages_.end()) return;
  Page& page = *found;
  const int height = static_cast<int>(page.size.y);
  const int end =
      std::min(height, page.mipmapRows + RowsFor(kBytesMipmappedPerFrame, page.size.x, 1 << kSmallestMipmap));
  MipmapBand(page, {page.mipmapRows, end});
  page.mipmapRows = end;
  if (end == height) AddMipmaps(page);
}

Bitmap Painter::ReadTexels(Page& page, const TexelArea& area) {
  const Gl& gl = Functions();
  Bitmap texels{area.size, std::vector<std::uint8_t>(std::size_t{kBytesPerPixel} * area.size.x * area.size.y)};
  if (SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return texels;
  GLint texture = 0, framebuffer = 0;
  gl.getInteger(GL_TEXTURE_BINDING_2D, &texture);
  gl.getInteger(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  if (!readFramebuffer_) gl.genFramebuffers(1, &readFramebuffer_);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl.attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  gl.store(GL_PACK_ALIGNMENT, 1);
  gl.store(GL_PACK_ROW_LENGTH, 0);
  gl.read(area.corner.x, area.corner.y, area.size.x, area.size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.pixels.data());
  gl.attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  SDL_GL_UnbindTexture(page.texture);
  return texels;
}

void Painter::MipmapBand(Page& page, MemoryPage::Rows rows) {
  const Gl& gl = Functions();
  Bitmap band = ReadTexels(page, {{0, rows.first}, {static_cast<int>(page.size.x), rows.end - rows.first}});
  if (SDL_GL_BindTexture(page.copies, nullptr, nullptr) != 0) return;
  gl.store(GL_UNPACK_ALIGNMENT, 1);
  gl.store(GL_UNPACK_ROW_LENGTH, 0);
  // The copies' first level is the page at half its size.
  for (int level = 0; level < kSmallestMipmap && band.size.y > 1; ++level) {
    band = HalfSize(band);
    rows.first /= 2;
    if (band.size.x == 0) break;
    gl.upload(GL_TEXTURE_2D, level, 0, rows.first, band.size.x, band.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
              band.pixels.data());
  }
  SDL_GL_UnbindTexture(page.copies);
}

void Painter::MipmapRowsAgain(Page& page, MemoryPage::Rows rows) {
  constexpr int kWhole = 1 << kSmallestMipmap;
  const int first = rows.first / kWhole * kWhole;
  const int end = std::min(page.mipmapRows, (rows.end + kWhole - 1) / kWhole * kWhole);
  if (first < end) MipmapBand(page, {first, end});
}

// SDL has no mipmaps of its own, and without them outlines sparkle in a small window.
void Painter::AddMipmaps(Page& page) {
  page.mipmapped = true;
  ReleaseParts(page);
  auto* generate = FindGl<void(GLenum)>("glGenerateMipmap");
  auto* set = FindGl<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
  if (!mipmapSampler_) mipmapSampler_ = MakeMipmapSampler();
  if (page.copies) {
    // Made already, by `StartMipmaps`.
    if (!set || SDL_GL_BindTexture(page.copies, nullptr, nullptr) != 0) return;
    set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap - 1);
    SDL_GL_UnbindTexture(page.copies);
    return;
  }
  if (!generate || !set || SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return;
  set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap);
  generate(GL_TEXTURE_2D);
  // With a sampler for the triangles that need them, the texture itself keeps to its full size.
  if (!mipmapSampler_) {
    set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kMipmapBias);
    set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  SDL_GL_UnbindTexture(page.texture);
}

bool Painter::MarkShrunk(const DrawList& list, const DrawList::Batch& batch, std::span<const SDL_Vertex> vertices,
                         Vec2 size) {
  const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
  const std::size_t triangles = indices.size() / 3;
  shrunk_.resize(triangles);
  bool any = false;
  for (std::size_t i = 0; i < triangles; ++i) {
    const SDL_Vertex *corner = &vertices[0], &a = corner[indices[3 * i]], &b = corner[indices[3 * i + 1]];
    const float shrink = TexelsPerPixel(a, b, corner[indices[3 * i + 2]], size);
    shrunk_[i] = shrink <= kShrinkForSmallerCopies  ? Shrink::None
                 : shrink <= kShrinkWithinFirstCopy ? Shrink::ToFirstCopy
                                                    : Shrink::Further;
    any = any || shrunk_[i] != Shrink::None;
  }
  Page& page = pages_[batch.page];
  if (!any || page.mipmapped || page.mipmapRows >= 0) return any;
  if (!mipmapSampler_) mipmapSampler_ = MakeMipmapSampler();
  // A memory page changes while it is drawn, and without a sampler the whole page is sampled one way.
  if (MemoryPage::Find(batch.page) || !mipmapSampler_ || !Functions().Complete()) StartMipmaps(page, {});
  return any;
}

void Painter::DrawTriangles(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                            std::span<const SDL_Vertex> vertices, std::span<const int> corners, Vec2 size) {
  const int* indices = corners.data();
  const bool onPage = !list.StillOn(batch.page) && batch.page < Count(pages_);
  if (!onPage || !MarkShrunk(list, batch, vertices, size) || !mipmapSampler_) {
    SDL_RenderGeometry(renderer_, texture, vertices.data(), Count(vertices), indices, Count(corners));
    return;
  }
  Page& page = pages_[batch.page];
  // SDL sends its commands to OpenGL later, so that they are sent before and after a run drawn with the sampler.
  const auto sampleSmaller = [&](bool on) {
    SDL_RenderFlush(renderer_);
    Functions().bindSampler(0, on ? mipmapSampler_ : 0);
  };
  const int triangles = Count(shrunk_);
  for (int first = 0, end = 0; first < triangles; first = end) {
    while (end < triangles && shrunk_[end] == shrunk_[first]) ++end;
    const Shrink shrink = shrunk_[first];
    if (shrink != Shrink::None && !page.mipmapped) {
      DrawFromParts(page, texture, vertices, indices + 3 * first, end - first);
      continue;
    }
    SDL_Texture* drawn = shrink != Shrink::None ? CopiesOf(page, texture) : texture;
    // A page that holds its smaller copies itself has the first of them beyond its full size.
    const bool sampled = shrink == Shrink::Further || (shrink == Shrink::ToFirstCopy && !page.copies);
    if (sampled) sampleSmaller(true);
    SDL_RenderGeometry(renderer_, drawn, vertices.data(), Count(vertices), indices + 3 * first, 3 * (end - first));
    if (sampled) sampleSmaller(false);
  }
}

void Painter::DrawFromParts(Page& page, SDL_Texture* texture, std::span<const SDL_Vertex> vertices, const int* indices,
                            int triangles) {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_Texture* drawn = nullptr;
  const auto flush = [&] {
    if (partVertices_.empty()) return;
    // Until the page's own copies are all there, it is drawn from its full size.
    const bool sampled = drawn != texture;
    SDL_SetTextureBlendMode(drawn, blend);
    SDL_RenderFlush(renderer_);
    if (sampled) Functions().bindSampler(0, mipmapSampler_);
    SDL_RenderGeometry(renderer_, drawn, partVertices_.data(), Count(partVertices_), nullptr, 0);
    SDL_RenderFlush(renderer_);
    if (sampled) Functions().bindSampler(0, 0);
    partVertices_.clear();
  };
  // The triangles of one sprite share a part, which spares overlapping parts and draws.
  for (int first = 0, end = 0; first < triangles; first = end) {
    end = JoinedFrom(indices, first, triangles);
    const std::span corners(indices + 3 * first, 3 * (end - first));
    const TexelArea texels = PartAround(vertices, corners, page.size);
    // Making it reads the page, which waits for what has been drawn so far.
    if (!page.parts.contains(PartKey(texels))) flush();
    SDL_Texture* part = PartFor(page, texels);
    // Off screen the page's own copies are made at once, when the parts would hold too much.
    if (!part && page.mipmapped) part = CopiesOf(page, texture);
    if (part != drawn) flush();
    drawn = part ? part : texture;
    const bool isPart = part && part != page.copies;
    const Vec2 origin = isPart ? Vec2(texels.corner) : kZero, extent = isPart ? Vec2(texels.size) : page.size;
    for (const int corner : corners) {
      SDL_Vertex moved = vertices[corner];
      const Vec2 texel = Vec2(moved.tex_coord.x, moved.tex_coord.y) * page.size;
      moved.tex_coord = {(texel.x - origin.x) / extent.x, (texel.y - origin.y) / extent.y};
      partVertices_.push_back(moved);
    }
  }
  flush();
}

SDL_Texture* Painter::PartFor(Page& page, const TexelArea& texels) {
  if (std::exchange(page.partsFrame, frame_) != frame_) page.partsDrawn = 0;
  const std::uint64_t key = PartKey(texels);
  if (const auto kept = page.parts.find(key); kept != page.parts.end()) {
    if (std::exchange(kept->second.drawnAt, frame_) != frame_) ++page.partsDrawn;
    return kept->second.texture;
  }
  const std::int64_t pageTexels = std::int64_t(page.size.x) * std::int64_t(page.size.y);
  const std::int64_t partTexels = page.partTexels + std::int64_t{texels.size.x} * texels.size.y;
  if (page.mipmapped || page.mipmapRows >= 0 || partTexels * kPartsPerPage > pageTexels ||
      page.partsDrawn >= kMostParts) {
    if (!page.mipmapped && page.mipmapRows < 0) StartMipmaps(page, {});
    return nullptr;
  }
  const Gl& gl = Functions();
  auto* set = FindGl<void(GLenum, GLenum, GLint)>("glTexParameteri");
  SDL_Texture* part =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texels.size.x, texels.size.y);
  // Without its smaller copies, the sampler would find the part incomplete and draw it black.
  if (!part || !set || SDL_GL_BindTexture(part, nullptr, nullptr) != 0) {
    if (part) SDL_DestroyTexture(part);
    return nullptr;
  }
  SDL_GL_UnbindTexture(part);
  SDL_SetTextureScaleMode(part, SDL_ScaleModeLinear);
  Bitmap copy = ReadTexels(page, texels);
  SDL_UpdateTexture(part, nullptr, copy.pixels.data(), texels.size.x * kBytesPerPixel);
  SDL_GL_BindTexture(part, nullptr, nullptr);
  gl.store(GL_UNPACK_ALIGNMENT, 1);
  gl.store(GL_UNPACK_ROW_LENGTH, 0);
  for (int level = 1; level <= kSmallestMipmap; ++level) {
    copy = HalfSize(copy);
    gl.image(GL_TEXTURE_2D, level, GL_RGBA8, copy.size.x, copy.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
             copy.pixels.data());
  }
  set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap);
  SDL_GL_UnbindTexture(part);
  page.parts.emplace(key, Part{part, partTexels - page.partTexels, frame_});
  page.partTexels = partTexels;
  ++page.partsDrawn;
  return part;
}

SDL_Texture* Painter::CopiesOf(Page& page, SDL_Texture* texture) {
  if (!page.copies) return texture;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureBlendMode(page.copies, blend);
  return page.copies;
}

void Painter::ReleaseParts(Page& page) {
  for (const auto& [key, part] : page.parts) SDL_DestroyTexture(part.texture);
  page.parts.clear();
  page.partTexels = 0;
}

std::size_t Painter::PartsKept() const {
  std::size_t parts = 0;
  for (const Page& page : pages_) parts += page.parts.size();
  return parts;
}

void Painter::LetGoOfStaleParts() {
  for (Page& page : pages_) {
    std::erase_if(page.parts, [&](const auto& entry) {
      const Part& part = entry.second;
      if (frame_ - part.drawnAt <= kPartFrames) return false;
      SDL_DestroyTexture(part.texture);
      page.partTexels -= part.texels;
      return true;
    });
  }
}
