/*
 * Finds installed fonts through fontconfig, then measures and draws letters with SDL_ttf. `Fonts`
 * opens the faces in the order of `kFaces`, and a letter goes to the first face that has it.
 * Advances are worked out once per letter and kept, while coverage is drawn anew on each call.
 * Both set the size of the same open font, so `Face` tracks which size it is at.
 */
#include "engine/ui/text/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace {

struct FaceChoice {
  const char* pattern;
  /// How far its strokes are thickened, as a share of the font size.
  float extraWeight;
};

/// The Chinese face comes in no bold.
constexpr FaceChoice kFaces[] = {{"Quicksand:bold", 0}, {"WenQuanYi Micro Hei", 0.011f}};

/// Letters are measured at this one size, so that lines break alike however large they are drawn.
constexpr int kMeasuringPixels = 256;

// Fontconfig gives the nearest font it has, so the result may be of another family than the one
// described. Null means no match, or a file that did not open. The caller closes the font.
TTF_Font* OpenFont(const char* description) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(description));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!match) return nullptr;

  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  TTF_Font* font = file ? TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kMeasuringPixels, index) : nullptr;
  // `file` points into the match, so the match goes only after the font is open.
  FcPatternDestroy(match);
  return font;
}

/// The part of an ARGB picture that is not clear.
Coverage Trimmed(const SDL_Surface& picture) {
  const auto alpha = [&](int x, int y) {
    return static_cast<const Uint32*>(picture.pixels)[y * picture.pitch / 4 + x] >> 24;
  };
  Vec2i low(picture.w, picture.h), high(0, 0);
  for (int y = 0; y < picture.h; ++y) {
    for (int x = 0; x < picture.w; ++x) {
      if (alpha(x, y) == 0) continue;
      low = {std::min(low.x, x), std::min(low.y, y)};
      high = {std::max(high.x, x + 1), std::max(high.y, y + 1)};
    }
  }
  if (high.x == 0) return {};
  Coverage coverage{.size = high - low, .corner = {low.x, -low.y}};
  for (int y = low.y; y < high.y; ++y) {
    for (int x = low.x; x < high.x; ++x) coverage.shares.push_back(alpha(x, y) / 255.f);
  }
  return coverage;
}

}  // namespace

// The corner moves left and up by the margin, so the shape keeps its place about the pen: with a
// margin of 2, 10 by 12 pixels at (1, 9) become 14 by 16 at (-1, 11).
Coverage Coverage::Padded(float radius) const {
  const int margin = Ceil(radius);
  Coverage padded{.size = size + 2 * margin, .corner = corner + Vec2i(-margin, margin)};
  padded.shares.resize(padded.size.x * padded.size.y);
  for (int y = 0; y < size.y; ++y) {
    std::copy_n(&shares[y * size.x], size.x, &padded.shares[(y + margin) * padded.size.x + margin]);
  }
  return padded;
}

// Each pixel with ink spreads to its neighbours, and a target keeps the greatest share offered.
// The old shares are read and a copy written, or growth would feed on itself. With radius 2, a
// full pixel gives 1 at distance 2 and about 0.76 at 2.24. Growth past the border is cut off, so
// pad first.
Coverage Coverage::Grown(float radius) const {
  Coverage grown = *this;
  const int reach = Ceil(radius);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      // A pixel's share tells where in it the edge lies, which keeps the new edge smooth.
      const float gain = radius - Length(Vec2(dx, dy));
      if (gain <= -1) continue;
      for (int y = std::max(0, -dy); y < std::min(size.y, size.y - dy); ++y) {
        for (int x = std::max(0, -dx); x < std::min(size.x, size.x - dx); ++x) {
          const float share = shares[y * size.x + x];
          float& target = grown.shares[(y + dy) * size.x + x + dx];
          if (share > 0) target = std::clamp(share + gain, target, 1.f);
        }
      }
    }
  }
  return grown;
}

class Fonts::Face {
 public:
  Face(TTF_Font* font, float extraWeight) : font_(font), extraWeight_(extraWeight) {
    // Hinting would fit the strokes to the pixel grid of each size, and widths taken at 256 pixels
    // would no longer scale to the others.
    TTF_SetFontHinting(font_, TTF_HINTING_NONE);
  }
  Face(const Face&) = delete;
  ~Face() { TTF_CloseFont(font_); }

  bool Has(char32_t code) const { return TTF_GlyphIsProvided32(font_, code); }

  float Advance(char32_t code) { return Share(Measure(code, kMeasuringPixels).advance, kMeasuringPixels); }

  Coverage Rasterize(char32_t code, int pixels) {
    // Measuring comes first because it also sets the font size that the rendering below uses.
    const Metrics metrics = Measure(code, pixels);
    SDL_Surface* picture = TTF_RenderGlyph32_Blended(font_, code, {255, 255, 255, 255});
    if (!picture) return {};
    Coverage coverage = Trimmed(*picture);
    SDL_FreeSurface(picture);
    if (coverage.shares.empty()) return {};
    // The picture starts at the pen and the font's ascent, unless the letter reaches beyond them.
    coverage.corner += Vec2i(std::min(0, metrics.left), std::max(TTF_FontAscent(font_), metrics.top));
    const float weight = extraWeight_ * pixels;
    return weight > 0 ? coverage.Padded(weight).Grown(weight) : coverage;
  }

 private:
  struct Metrics {
    int left = 0, right = 0, bottom = 0, top = 0, advance = 0;
  };

  Metrics Measure(char32_t code, int pixels) {
    if (pixels != pixels_) TTF_SetFontSize(font_, pixels);
    pixels_ = pixels;
    Metrics metrics;
    TTF_GlyphMetrics32(font_, code, &metrics.left, &metrics.right, &metrics.bottom, &metrics.top, &metrics.advance);
    return metrics;
  }

  TTF_Font* font_;
  float extraWeight_;
  // Must match the size that `OpenFont` opens with, or the first `Measure` could skip a resize
  // that is needed.
  int pixels_ = kMeasuringPixels;
};

Fonts::Fonts() {
  TTF_Init();
  for (const FaceChoice& choice : kFaces) {
    if (TTF_Font* font = OpenFont(choice.pattern)) {
      faces_.push_back(std::make_unique<Face>(font, choice.extraWeight));
    } else {
      LogWarning("No font is installed for \"{0}\"", choice.pattern);
    }
  }
  FcFini();
}

Fonts::~Fonts() {
  // Members outlive the destructor's body, so the faces are closed here, while SDL_ttf still runs.
  faces_.clear();
  TTF_Quit();
}

// When no face has the letter, the last one stands in for it. Null only if no font was opened.
Fonts::Face* Fonts::FaceFor(char32_t code) const {
  for (const auto& face : faces_) {
    if (face->Has(code)) return face.get();
  }
  return faces_.empty() ? nullptr : faces_.back().get();
}

float Fonts::Advance(char32_t code) {
  const auto [entry, isNew] = advances_.try_emplace(code, 0.f);
  if (Face* face = isNew ? FaceFor(code) : nullptr) entry->second = face->Advance(code);
  return entry->second;
}

Coverage Fonts::Rasterize(char32_t code, int pixels) {
  Face* face = FaceFor(code);
  return face ? face->Rasterize(code, pixels) : Coverage{};
}
