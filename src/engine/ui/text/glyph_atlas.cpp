#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/numbers.h"
#include "engine/render/textures.h"
#include "engine/ui/text/fonts.h"

namespace {

constexpr int kPageWidth = 2048;
/// A page starts this tall and grows by as many rows at a time as it fills, up to `GlyphAtlas::kPageRows`: a menu needs
/// a few hundred letters, a screenful in Chinese some thousands. Doubling, a page just past half of its rows would
/// hold the other half empty, with the texture, its smaller copies and the game's own copy.
constexpr int kFirstPageHeight = 128;
/// A frame that needs more than the page has left grows it up to this many rows, and a new page past that; the page
/// shrinks back once it is filled afresh.
constexpr int kMostRows = 2048;
constexpr int kSizes[] = {16, 23, 32, 45, 64, 90, 128, 180, 256};
/// Letters lie between the display's pixels, where a picture of just their size would blur.
constexpr float kOversampling = 1.2f;
/// As a share of the font size.
constexpr float kOutlineWidth = 0.075f;
constexpr Color kInk = Color::Hex(0x1b1530);
constexpr MemoryPage::Tones kTones{kInk, kWhite};
/// As `Colored` lays them out: the share between the tones, and the alpha.
constexpr int kBytesPerLetterPixel = 2;
/// Smooth sampling at a pixel's centre mixes the two texels nearest to it, so past this much beyond the last texel with
/// ink, a letter samples as clear.
constexpr float kSampledReach = 0.5f;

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

/// Of a block's pixels, as `Colored` gives them: the rows and columns from its top left that hold some ink, as the
/// texels from the left of the first to the right of the last. Empty if there are none.
Rect InkOf(Vec2i size, std::span<const std::uint8_t> pixels) {
  Vec2 low(size), high = kZero;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (pixels[(std::size_t(y) * size.x + x) * kBytesPerLetterPixel + 1] == 0) continue;
      low = glm::min(low, Vec2(x, y));
      high = glm::max(high, Vec2(x + 1, y + 1));
    }
  }
  return {low, high};
}

/// Of a block at `corner` on the page: `texels.min` is the bottom left of `drawn`, a rectangle of the block from its
/// top left, and `texels.max` its top right.
Rect TexelsAt(Vec2i corner, const Rect& drawn) {
  return {Vec2(corner) + Vec2(drawn.min.x, drawn.max.y), Vec2(corner) + Vec2(drawn.max.x, drawn.min.y)};
}

}  // namespace

GlyphAtlas::GlyphAtlas() : page_(&MemoryPage::Create({kPageWidth, kFirstPageHeight}, kTones)) { ClearSkyline(); }

int GlyphAtlas::Page() const { return page_->Page(); }

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t code, float pixels, bool outlined) {
  int step = 0;
  while (step + 1 < Count(kSizes) && kSizes[step] < pixels * kOversampling) ++step;
  const std::uint32_t key = (code * Count(kSizes) + step) * 2 + outlined;
  Recent& recent = recent_[key % kRecentSlots];
  if (recent.glyph && recent.key == key) return *recent.glyph;
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  if (isNew) entry->second = Make(code, kSizes[step], outlined, step == 0);
  if (askedAgain_) asked_.push_back(key);
  recent = {key, &entry->second};
  return entry->second;
}

void GlyphAtlas::Tidy() {
  if (askedAgain_) return FillAfresh();
  if (filledRows_ <= kFilledRows) return;
  // Every text asks for its letters again in the next frame, which tells those that are shown.
  askedAgain_ = true;
  recent_ = {};
  ++generation_;
}

void GlyphAtlas::FillAfresh() {
  std::ranges::sort(asked_);
  const auto [end, last] = std::ranges::unique(asked_);
  asked_.erase(end, last);
  // Only the shown letters' pixels are held meanwhile, a screenful's worth where the page holds thousands.
  struct Shown {
    std::uint32_t key;
    Glyph glyph;
    std::vector<std::uint8_t> pixels;
  };
  std::vector<Shown> shown;
  for (const std::uint32_t key : asked_) {
    const Glyph& glyph = glyphs_.at(key);
    if (glyph.page != Page() || glyph.area.Empty()) continue;
    shown.push_back({key, glyph, page_->Read(glyph.corner, glyph.size)});
  }
  glyphs_.clear();
  asked_.clear();
  askedAgain_ = false;
  recent_ = {};
  ClearSkyline();
  page_->Shrink(kPageRows);
  ++generation_;
  for (Shown& letter : shown) {
    Glyph& glyph = letter.glyph;
    const Vec2i at = Reserve(glyph.size);
    page_->Write(at, glyph.size, letter.pixels);
    const Vec2 moved(at - glyph.corner);
    glyph.texels = {glyph.texels.min + moved, glyph.texels.max + moved};
    glyph.corner = at;
    glyphs_.emplace(letter.key, glyph);
  }
}

GlyphAtlas::Glyph GlyphAtlas::Make(char32_t code, int pixels, bool outlined, bool whole) {
  const Coverage bare = Fonts::Current().Rasterize(code, pixels);
  if (bare.shares.empty()) return {};
  const float outline = outlined ? kOutlineWidth * pixels : 0;
  // One more pixel, a clear one, keeps the neighbours on the page from bleeding in.
  const Coverage letter = bare.Padded(outline + 1);
  const Vec2i at = Reserve(letter.size);
  const std::vector<std::uint8_t> colored = Colored(letter, outlined ? letter.Grown(outline) : letter);
  page_->Write(at, letter.size, colored);

  // The clear texels around the ink cost a fill wherever the letter is drawn, and show nothing.
  const Rect block{kZero, Vec2(letter.size)}, ink = InkOf(letter.size, colored);
  if (ink.Empty()) return {.page = Page(), .corner = at, .size = letter.size};
  const Rect drawn = whole ? block : Rect{ink.min - kSampledReach, ink.max + kSampledReach}.Intersection(block);
  // The block's top left lies at `letter.corner` from the pen, y up.
  const Vec2 bottomLeft = Vec2(letter.corner) + Vec2(drawn.min.x, -drawn.max.y);
  const Vec2 topRight = Vec2(letter.corner) + Vec2(drawn.max.x, -drawn.min.y);
  return {.page = Page(),
          .area = {bottomLeft / Vec2(pixels), topRight / Vec2(pixels)},
          .texels = TexelsAt(at, drawn),
          .corner = at,
          .size = letter.size};
}

Vec2i GlyphAtlas::Reserve(Vec2i size) {
  std::size_t best = skyline_.size();
  int bestRow = 0;
  for (std::size_t first = 0; first < skyline_.size() && skyline_[first].left + size.x <= kPageWidth; ++first) {
    const int row = RestingRow(first, size.x);
    if (best == skyline_.size() || row < bestRow) best = first, bestRow = row;
  }
  if (best == skyline_.size() || bestRow + size.y > kMostRows) {
    page_ = &MemoryPage::Create({kPageWidth, kFirstPageHeight}, kTones);
    ClearSkyline();
    best = 0, bestRow = 0;
  }
  const Vec2i corner{skyline_[best].left, bestRow};
  Lay(best, corner, size);
  filledRows_ = std::max(filledRows_, corner.y + size.y);
  const int height = (filledRows_ + kFirstPageHeight - 1) / kFirstPageHeight * kFirstPageHeight;
  page_->Grow(std::min(height, kMostRows));
  return corner;
}

int GlyphAtlas::RestingRow(std::size_t first, int width) const {
  const int right = skyline_[first].left + width;
  int row = 0;
  for (std::size_t step = first; step < skyline_.size() && skyline_[step].left < right; ++step) {
    row = std::max(row, skyline_[step].row);
  }
  return row;
}

void GlyphAtlas::Lay(std::size_t first, Vec2i corner, Vec2i size) {
  const int right = corner.x + size.x;
  std::size_t end = first;
  while (end < skyline_.size() && skyline_[end].left + skyline_[end].width <= right) ++end;
  // The step that the block's right edge falls within keeps the columns beyond it.
  if (end < skyline_.size() && skyline_[end].left < right) {
    Step& cut = skyline_[end];
    cut.width -= right - cut.left;
    cut.left = right;
  }
  skyline_.erase(skyline_.begin() + first, skyline_.begin() + end);
  skyline_.insert(skyline_.begin() + first, Step{corner.x, size.x, corner.y + size.y});
  // Neighbours filled to the same row become one step, which keeps the skyline short.
  std::size_t merged = 0;
  for (std::size_t step = 1; step < skyline_.size(); ++step) {
    if (skyline_[step].row == skyline_[merged].row) {
      skyline_[merged].width += skyline_[step].width;
    } else {
      skyline_[++merged] = skyline_[step];
    }
  }
  skyline_.resize(merged + 1);
}

void GlyphAtlas::ClearSkyline() {
  skyline_ = {Step{0, kPageWidth, 0}};
  filledRows_ = 0;
}
