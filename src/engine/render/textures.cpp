/*
 * Keeps pages of pixels in memory, numbered on from the atlas pages so that one number names
 * either kind, and turns encoded images into sprites on such pages. A page stores either four
 * bytes per pixel or, with tones, a share and an alpha, which are expanded to full colour when its
 * rows are read out as a bitmap. Writes stamp the rows they touch with a rising count, and a
 * reader that remembers the count it last saw can ask which rows to load again.
 */
#include "engine/render/textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <utility>

#include "engine/base/numbers.h"
#include "engine/base/service.h"

namespace {

constexpr int kBytesPerPixel = 4;
/// Of a page with tones: the share of the way from one tone to the other, and the alpha.
constexpr int kBytesPerTonedPixel = 2;
constexpr int kShares = 256;

std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(Cut(value * 255 + 0.5f)); }
constexpr int kLargestDecodedSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Deques, because adding at the end leaves earlier elements where they are: callers hold
// references and pointers to these pages and sprites.
struct MemoryPages {
  std::deque<MemoryPage> pages;
  std::deque<Sprite> sprites;
};

/// Takes over `decoded`, which may be null.
Bitmap ToBitmap(SDL_Surface* decoded) {
  Surface surface(decoded, SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    // The conversion reads `decoded` before `reset` frees it. If it fails, the surface becomes
    // null and the result is an empty bitmap.
    surface.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) return {};
  const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
  // Copied as one run, which relies on rows of four-byte pixels having no padding between them.
  return {{surface->w, surface->h}, {first, first + std::size_t{kBytesPerPixel} * surface->w * surface->h}};
}

}  // namespace

// Averages each block of two by two pixels, channel by channel. An odd last column or row is
// dropped: 5 x 3 gives 2 x 1.
Bitmap HalfSize(const Bitmap& bitmap) {
  const Vec2i size = bitmap.size / 2;
  Bitmap half{size, std::vector<std::uint8_t>(std::size_t{kBytesPerPixel} * size.x * size.y)};
  const std::size_t stride = std::size_t{kBytesPerPixel} * bitmap.size.x;
  std::uint8_t* target = half.pixels.data();
  for (int y = 0; y < size.y; ++y) {
    const std::uint8_t* upper = bitmap.pixels.data() + 2 * y * stride;
    const std::uint8_t* lower = upper + stride;
    for (int x = 0; x < size.x * kBytesPerPixel; ++x) {
      // `x` counts bytes, not pixels. For x = 5, channel 1 of target pixel 1, this gives 1 * 2 * 4
      // + 1 = 9, channel 1 of source pixel 2.
      const int left = x / kBytesPerPixel * 2 * kBytesPerPixel + x % kBytesPerPixel;
      const int sum = upper[left] + upper[left + kBytesPerPixel] + lower[left] + lower[left + kBytesPerPixel];
      *target++ = static_cast<std::uint8_t>((sum + 2) / 4);
    }
  }
  return half;
}

bool SaveBitmap(const Bitmap& bitmap, const std::string& path) {
  // The surface borrows the bitmap's pixels without copying or owning them, so the bitmap has to
  // outlive it. The cast is there because SDL takes a pointer to non-const; saving only reads.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.size.x, bitmap.size.y,
                                         8 * kBytesPerPixel, bitmap.size.x * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

MemoryPage& MemoryPage::Create(Vec2i size, std::optional<Tones> tones) {
  std::deque<MemoryPage>& pages = Service<MemoryPages>().pages;
  MemoryPage& page = pages.emplace_back();
  // The new page is already counted, hence the 1 taken off: with 3 atlas pages, the first memory
  // page is number 3. `Find` reverses this, so the number of atlas pages must not change once a
  // page exists.
  page.page_ = Count(AtlasPages()) + Count(pages) - 1;
  page.tones_ = tones;
  page.size_ = size;
  page.bytes_.resize(std::size_t(page.BytesPerPixel()) * size.x * size.y);
  page.rowWrites_.resize(size.y);
  return page;
}

MemoryPage* MemoryPage::Find(int page) {
  std::deque<MemoryPage>& pages = Service<MemoryPages>().pages;
  const int index = page - Count(AtlasPages());
  // An atlas page's number gives a negative index, and so null.
  return index >= 0 && index < Count(pages) ? &pages[index] : nullptr;
}

int MemoryPage::BytesPerPixel() const { return tones_ ? kBytesPerTonedPixel : kBytesPerPixel; }

// The block has to lie within the page, and `pixels` has to hold its rows without gaps, in the
// page's own format.
void MemoryPage::Write(Vec2i corner, Vec2i size, std::span<const std::uint8_t> pixels) {
  const int bytes = BytesPerPixel(), rowBytes = size.x * bytes;
  for (int row = 0; row < size.y; ++row) {
    // On a page 100 wide with 4 bytes per pixel, a block at (10, 2) starts at (2 * 100 + 10) * 4 =
    // 840.
    const int start = ((corner.y + row) * size_.x + corner.x) * bytes;
    std::copy_n(pixels.begin() + row * rowBytes, rowBytes, bytes_.begin() + start);
  }
  // Raised before the rows are stamped, so that their stamp is above any count a reader has seen;
  // the other way round, an up-to-date reader would miss this write.
  ++writes_;
  std::fill_n(rowWrites_.begin() + corner.y, size.y, writes_);
}

void MemoryPage::Grow(int height) {
  if (height <= size_.y) return;
  size_.y = height;
  // The width stays the same, so the rows already there keep their places. The new ones are
  // zeroed, and their zero stamps do not count as changes until something is written to them.
  bytes_.resize(std::size_t(BytesPerPixel()) * size_.x * height);
  rowWrites_.resize(height);
}

void MemoryPage::Shrink(int height) {
  if (height >= size_.y) return;
  size_.y = height;
  bytes_.resize(std::size_t(BytesPerPixel()) * size_.x * height);
  bytes_.shrink_to_fit();
  rowWrites_.resize(height);
  // Every reader loads the page afresh at its new size.
  ++writes_;
}

std::vector<std::uint8_t> MemoryPage::Read(Vec2i corner, Vec2i size) const {
  const int bytes = BytesPerPixel(), rowBytes = size.x * bytes;
  std::vector<std::uint8_t> block(std::size_t(rowBytes) * size.y);
  for (int row = 0; row < size.y; ++row) {
    const auto start = bytes_.begin() + std::size_t((corner.y + row) * size_.x + corner.x) * bytes;
    std::copy_n(start, rowBytes, block.begin() + std::size_t(row) * rowBytes);
  }
  return block;
}

Bitmap MemoryPage::RowsOf(Rows rows) const {
  // Counted in pixels rather than bytes, so that both formats can use them.
  const std::size_t first = std::size_t(rows.first) * size_.x, end = std::size_t(rows.end) * size_.x;
  Bitmap bitmap{{size_.x, rows.end - rows.first}, {}};
  if (!tones_) {
    bitmap.pixels.assign(bytes_.begin() + first * kBytesPerPixel, bytes_.begin() + end * kBytesPerPixel);
    return bitmap;
  }
  // Each share's colour once, where a page has some millions of pixels.
  std::array<std::array<std::uint8_t, 3>, kShares> colors{};
  // Share 0 is exactly the first tone and 255 the second. The table has an entry for every value a
  // byte can take, so the lookup below needs no check.
  for (int share = 0; share < kShares; ++share) {
    const Color color = Lerp(tones_->from, tones_->to, share / float(kShares - 1));
    colors[share] = {Channel(color.r), Channel(color.g), Channel(color.b)};
  }
  bitmap.pixels.resize((end - first) * kBytesPerPixel);
  std::uint8_t* out = bitmap.pixels.data();
  for (std::size_t i = first; i < end; ++i, out += kBytesPerPixel) {
    const auto& color = colors[bytes_[i * kBytesPerTonedPixel]];
    out[0] = color[0], out[1] = color[1], out[2] = color[2], out[3] = bytes_[i * kBytesPerTonedPixel + 1];
  }
  return bitmap;
}

// Gives one span from the first changed row to just past the last, including unchanged rows
// between them. With stamps 5, 7, 6, 8, 5 and 6 seen, rows 1 and 3 changed, and the result is 1 to
// 4.
MemoryPage::Rows MemoryPage::ChangesSince(Version seen) const {
  if (seen >= writes_) return {};
  const auto changed = [seen](Version written) { return written > seen; };
  const auto first = std::ranges::find_if(rowWrites_, changed);
  // `Shrink` raises the count without stamping a row, so a newer count does not mean that a
  // changed row will be found.
  if (first == rowWrites_.end()) return {};
  const auto last = std::ranges::find_if(rowWrites_.rbegin(), rowWrites_.rend(), changed);
  return {static_cast<int>(first - rowWrites_.begin()), static_cast<int>(rowWrites_.rend() - last)};
}

// Each successful call adds a page and a sprite of its own, even for bytes decoded before. Null
// means that the bytes could not be decoded or the picture is too large.
const Sprite* DecodeSprite(std::string_view bytes) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), Count(bytes));
  if (!file) return nullptr;
  // The bytes come from outside, so the library's many other decoders never see them.
  const Bitmap bitmap = ToBitmap(IMG_isPNG(file) || IMG_isJPG(file) ? IMG_Load_RW(file, 0) : nullptr);
  // The loader was passed 0, which leaves the stream open, so it is closed here whether or not
  // decoding worked.
  SDL_RWclose(file);
  // Checked before a page is created, so a refused picture leaves nothing behind. A side of
  // exactly 4096 still passes.
  if (bitmap.pixels.empty() || std::max(bitmap.size.x, bitmap.size.y) > kLargestDecodedSide) return nullptr;

  // Created without tones, to match the four bytes per pixel that `ToBitmap` gives.
  MemoryPage& page = MemoryPage::Create(bitmap.size);
  page.Write({0, 0}, bitmap.size, bitmap.pixels);
  Sprite& sprite = Service<MemoryPages>().sprites.emplace_back();
  sprite.page = page.Page();
  sprite.width = bitmap.size.x;
  sprite.height = bitmap.size.y;
  return &sprite;
}
