#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

#include "engine/render/gl_functions.h"
#include "engine/render/painter.h"

// How an atlas page gets the smaller copies that it is drawn from once it is drawn small. Making them all at once
// would hold up a frame for as long as ten, so they are made a band of rows a frame from the texture itself.

namespace {

constexpr int kBytesPerPixel = 4;
/// Of the page's pixels a frame: a few milliseconds' reading, averaging and copying.
constexpr std::size_t kBytesMipmappedPerFrame = std::size_t{4} << 20;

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

  bool Complete() const {
    return getInteger && store && read && image && upload && genFramebuffers && bindFramebuffer && attach;
  }
};

const Gl& Functions() {
  static const Gl gl;
  return gl;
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
