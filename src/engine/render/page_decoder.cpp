#include "engine/render/page_decoder.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kBytesPerPixel = 4;
/// Of a page's pixels in a band: small enough to hold a few, large enough that handing one over costs nothing.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
/// Bands decoded and not yet taken. A frame loads several megabytes of a page, so a few keep it busy.
constexpr std::size_t kBandsHeld = 4;

/// With straight alpha, smooth sampling would mix the colour of transparent pixels into every edge.
void Premultiply(std::uint8_t* pixel) {
  const int alpha = pixel[3];
  if (alpha == 255) return;
  for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// A broken page is reported once the reading ends, not on the console.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

/// libpng's reading state, let go however the reading ends.
struct Reader {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// libpng reports a broken file by jumping back to where it was last called from, so each of these calls it from a frame
// of its own that holds nothing with a destructor.

/// Reads the header and has libpng turn any PNG into rows of 8-bit RGBA. The passes of an interlaced picture, or 0 if
/// the file is broken.
int ReadHeader(png_structp png, png_infop info, std::FILE* file) {
  if (setjmp(png_jmpbuf(png))) return 0;
  png_init_io(png, file);
  png_read_info(png, info);
  const int passes = png_set_interlace_handling(png);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_read_update_info(png, info);
  return passes;
}

/// False if the file is broken.
bool ReadRows(png_structp png, png_bytep* rows, int count, int passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass) png_read_rows(png, rows, nullptr, count);
  return true;
}

}  // namespace

PageDecoder::PageDecoder(std::string path, bool ahead)
    : bandsHeld_(ahead ? SIZE_MAX : kBandsHeld), thread_([this, path = std::move(path)] { Decode(path); }) {}

PageDecoder::~PageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

Vec2i PageDecoder::Size(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait(lock, [this] { return headerRead_ || finished_; });
  return size_;
}

PageDecoder::Band PageDecoder::Take(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait(lock, [this] { return !bands_.empty() || finished_; });
  if (bands_.empty()) return {};
  Band band = std::move(bands_.front());
  bands_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return band;
}

bool PageDecoder::Done() {
  std::lock_guard lock(mutex_);
  return finished_ && bands_.empty();
}

bool PageDecoder::Failed() {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool PageDecoder::Give(Band band) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return bands_.size() < bandsHeld_ || stopping_; });
  if (stopping_) return false;
  bands_.push_back(std::move(band));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void PageDecoder::Finish(bool failed) {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    failed_ = failed;
  }
  changed_.notify_all();
}

void PageDecoder::Decode(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  Reader reader;
  const int passes = file && reader.info ? ReadHeader(reader.png, reader.info, file.get()) : 0;
  if (passes == 0) return Finish(true);
  const Vec2i size(png_get_image_width(reader.png, reader.info), png_get_image_height(reader.png, reader.info));
  if (png_get_rowbytes(reader.png, reader.info) != std::size_t{kBytesPerPixel} * size.x) return Finish(true);
  {
    std::lock_guard lock(mutex_);
    size_ = size;
    headerRead_ = true;
  }
  changed_.notify_all();
  const std::size_t pitch = std::size_t{kBytesPerPixel} * size.x;
  // An interlaced picture is only whole after its last pass, so it comes as one band.
  const int bandRows = passes > 1 ? size.y : std::max(1, static_cast<int>(kBandBytes / pitch));
  for (int first = 0; first < size.y; first += bandRows) {
    Band band{first, std::min(bandRows, size.y - first), {}};
    band.pixels.resize(pitch * band.rows);
    std::vector<png_bytep> rows(band.rows);
    for (int y = 0; y < band.rows; ++y) rows[y] = band.pixels.data() + pitch * y;
    if (!ReadRows(reader.png, rows.data(), band.rows, passes)) return Finish(true);
    for (std::size_t i = 0; i < band.pixels.size(); i += kBytesPerPixel) Premultiply(&band.pixels[i]);
    if (!Give(std::move(band))) return Finish(false);
  }
  Finish(false);
}
