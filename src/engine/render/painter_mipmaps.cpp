#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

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
/// With that bias, texels to a pixel beyond which the next smaller copy is used: a page is given mipmaps once a
/// triangle's edge shrinks it that much.
constexpr float kShrinkForMipmaps = 2;
/// Triangles of a mipmapped page that shrink it less than this are drawn from its full size. The rasteriser's own
/// estimate of the shrink is rough, so this stays a little under the two at which it would turn to a smaller copy.
constexpr float kShrinkForSmallerCopies = 1.9f;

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

const Gl& Functions() {
  static const Gl gl;
  return gl;
}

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

/// Rows of a whole number of the smallest copy's pixels, at least one.
int RowsFor(std::size_t bytes, int width, int multiple) {
  const int rows = static_cast<int>(bytes / (std::size_t{kBytesPerPixel} * width));
  return std::max(multiple, rows / multiple * multiple);
}

}  // namespace

void Painter::StartMipmaps(Page& page) {
  const int index = static_cast<int>(&page - pages_.data());
  const Gl& gl = Functions();
  if (MemoryPage::Find(index) || !gl.Complete() || SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) {
    return AddMipmaps(page);
  }
  Vec2i size(page.size);
  for (int level = 1; level <= kSmallestMipmap; ++level) {
    size = glm::max(size / 2, Vec2i(1));
    gl.image(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  SDL_GL_UnbindTexture(page.texture);
  page.mipmapRows = 0;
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

void Painter::MipmapBand(Page& page, MemoryPage::Rows rows) {
  const Gl& gl = Functions();
  if (SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return;
  GLint texture = 0, framebuffer = 0;
  gl.getInteger(GL_TEXTURE_BINDING_2D, &texture);
  gl.getInteger(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  if (!readFramebuffer_) gl.genFramebuffers(1, &readFramebuffer_);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl.attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  gl.store(GL_PACK_ALIGNMENT, 1);
  gl.store(GL_PACK_ROW_LENGTH, 0);
  gl.store(GL_UNPACK_ALIGNMENT, 1);
  gl.store(GL_UNPACK_ROW_LENGTH, 0);
  Bitmap band{{static_cast<int>(page.size.x), rows.end - rows.first}, {}};
  band.pixels.resize(std::size_t{kBytesPerPixel} * band.size.x * band.size.y);
  gl.read(0, rows.first, band.size.x, band.size.y, GL_RGBA, GL_UNSIGNED_BYTE, band.pixels.data());
  gl.attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  for (int level = 1; level <= kSmallestMipmap && band.size.y > 1; ++level) {
    band = HalfSize(band);
    rows.first /= 2;
    if (band.size.x == 0) break;
    gl.upload(GL_TEXTURE_2D, level, 0, rows.first, band.size.x, band.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
              band.pixels.data());
  }
  SDL_GL_UnbindTexture(page.texture);
}

// SDL has no mipmaps of its own, and without them outlines sparkle in a small window.
void Painter::AddMipmaps(Page& page) {
  page.mipmapped = true;
  auto* generate = FindGl<void(GLenum)>("glGenerateMipmap");
  auto* set = FindGl<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
  if (!mipmapSampler_) mipmapSampler_ = MakeMipmapSampler();
  if (!generate || !set || SDL_GL_BindTexture(page.texture, nullptr, nullptr) != 0) return;
  set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallestMipmap);
  // Those of an atlas page are made already, by `StartMipmaps`.
  if (page.mipmapRows < 0) generate(GL_TEXTURE_2D);
  // With a sampler for the triangles that need them, the texture itself keeps to its full size.
  if (!mipmapSampler_) {
    set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kMipmapBias);
    set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  SDL_GL_UnbindTexture(page.texture);
}

void Painter::MarkShrunk(const DrawList& list, const DrawList::Batch& batch, std::span<const SDL_Vertex> vertices,
                         Vec2 size) {
  const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
  const auto corner = [&](std::size_t triangle, int which) -> const SDL_Vertex& {
    return vertices[indices[3 * triangle + which]];
  };
  const auto texels = [&](const SDL_Vertex& vertex) { return Vec2(vertex.tex_coord.x, vertex.tex_coord.y) * size; };
  const auto pixel = [](const SDL_Vertex& vertex) { return Vec2(vertex.position.x, vertex.position.y); };
  const auto edgeShrunk = [&](std::size_t i) {
    const SDL_Vertex &from = corner(i, 0), &to = corner(i, 1);
    return Length(texels(to) - texels(from)) > kShrinkForMipmaps * Length(pixel(to) - pixel(from));
  };
  const std::size_t triangles = indices.size() / 3;
  Page& page = pages_[batch.page];
  if (!page.mipmapped && page.mipmapRows < 0) {
    std::size_t i = 0;
    while (i < triangles && !edgeShrunk(i)) ++i;
    if (i < triangles) StartMipmaps(page);
  }
  if (!page.mipmapped) return;
  shrunk_.resize(triangles);
  for (std::size_t i = 0; i < triangles; ++i) {
    shrunk_[i] = TexelsPerPixel(corner(i, 0), corner(i, 1), corner(i, 2), size) >= kShrinkForSmallerCopies;
  }
}

void Painter::DrawTriangles(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                            std::span<const SDL_Vertex> vertices, Vec2 size) {
  const int* indices = &list.Indices()[batch.firstIndex];
  const bool onPage = !list.StillOn(batch.page) && batch.page < Count(pages_);
  if (onPage) MarkShrunk(list, batch, vertices, size);
  if (!onPage || !pages_[batch.page].mipmapped || !mipmapSampler_) {
    SDL_RenderGeometry(renderer_, texture, vertices.data(), Count(vertices), indices, batch.indexCount);
    return;
  }
  // SDL sends its commands to OpenGL later, so that they are sent before and after a run drawn with the sampler.
  const auto sampleSmaller = [&](bool on) {
    SDL_RenderFlush(renderer_);
    Functions().bindSampler(0, on ? mipmapSampler_ : 0);
  };
  const int triangles = Count(shrunk_);
  for (int first = 0, end = 0; first < triangles; first = end) {
    while (end < triangles && shrunk_[end] == shrunk_[first]) ++end;
    if (shrunk_[first]) sampleSmaller(true);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), Count(vertices), indices + 3 * first, 3 * (end - first));
    if (shrunk_[first]) sampleSmaller(false);
  }
}
