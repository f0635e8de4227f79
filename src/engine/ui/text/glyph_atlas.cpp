#include "engine/ui/text/glyph_atlas.h"

#include "engine/base/color.h"
#include "engine/base/numbers.h"
#include "engine/render/textures.h"
#include "engine/ui/text/fonts.h"

namespace {

constexpr Vec2i kPageSize{2048, 2048};
/// A page starts this tall and doubles as it fills, up to `kPageSize`: a menu needs a few hundred letters, a run in
/// Chinese some thousands.
constexpr int kFirstPageHeight = 128;
constexpr int kSizes[] = {16, 23, 32, 45, 64, 90, 128, 180, 256};
/// Letters lie between the display's pixels, where a picture of just their size would blur.
constexpr float kOversampling = 1.2f;
/// As a share of the font size.
constexpr float kOutlineWidth = 0.075f;
constexpr Color kInk = Color::Hex(0x1b1530);
constexpr MemoryPage::Tones kTones{kInk, kWhite};

/// The outline is a part of the picture, so a letter is one quad and fades as a whole. Ink stays dark under any tint.
/// Each pixel lies between the ink and white, at the letter's share of what covers it.
std::vector<std::uint8_t> Colored(const Coverage& letter, const Coverage& whole) {
  std::vector<std::uint8_t> pixels;
  for (std::size_t i = 0; i < whole.shares.size(); ++i) {
    for (float share : {Share(letter.shares[i], whole.shares[i]), whole.shares[i]}) {
      pixels.push_back(Cut(share * 255 + 0.5f));
    }
  }
  return pixels;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : page_(&MemoryPage::Create({kPageSize.x, kFirstPageHeight}, kTones)) {}

int GlyphAtlas::Page() const { return page_->Page(); }

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t code, float pixels, bool outlined) {
  int step = 0;
  while (step + 1 < Count(kSizes) && kSizes[step] < pixels * kOversampling) ++step;
  const std::uint32_t key = (code * Count(kSizes) + step) * 2 + outlined;
  Recent& recent = recent_[key % kRecentSlots];
  if (recent.glyph && recent.key == key) return *recent.glyph;
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  if (isNew) entry->second = Make(code, kSizes[step], outlined);
  recent = {key, &entry->second};
  return entry->second;
}

GlyphAtlas::Glyph GlyphAtlas::Make(char32_t code, int pixels, bool outlined) {
  const Coverage bare = Fonts::Current().Rasterize(code, pixels);
  if (bare.shares.empty()) return {};
  const float outline = outlined ? kOutlineWidth * pixels : 0;
  // One more pixel, a clear one, keeps the neighbours on the page from bleeding in.
  const Coverage letter = bare.Padded(outline + 1);
  const Vec2i at = Reserve(letter.size);
  page_->Write(at, letter.size, Colored(letter, outlined ? letter.Grown(outline) : letter));

  const Vec2 size = letter.size;
  const Vec2 bottomLeft = Vec2(letter.corner) - Vec2(0, size.y);
  return {.page = Page(),
          .area = {bottomLeft / Vec2(pixels), (bottomLeft + size) / Vec2(pixels)},
          .texels = {Vec2(at) + Vec2(0, size.y), Vec2(at) + Vec2(size.x, 0)}};
}

Vec2i GlyphAtlas::Reserve(Vec2i size) {
  if (next_.x + size.x > kPageSize.x) {
    next_ = {0, next_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  if (next_.y + size.y > kPageSize.y) {
    page_ = &MemoryPage::Create({kPageSize.x, kFirstPageHeight}, kTones);
    next_ = {0, 0};
    shelfHeight_ = 0;
  }
  int height = page_->Size().y;
  while (next_.y + size.y > height) height *= 2;
  page_->Grow(std::min(height, kPageSize.y));
  const Vec2i corner = next_;
  next_.x += size.x;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return corner;
}
