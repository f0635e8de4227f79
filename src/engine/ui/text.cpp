/*
 * Text becomes quads in three cached steps: the typeset block, the letters' pictures from the
 * atlas, and the quads laid from them. Counters link the steps, so a new typesetting outdates the
 * pictures, and newly found pictures outdate the quads. A change of the string or the font size
 * has to pass through `Changed`, which marks the block stale and refits the `Box`; the other
 * inputs are compared when painting.
 */
#include "engine/ui/text.h"

#include <bit>

#include "engine/assets/fields.h"
#include "engine/ui/brush.h"
#include "engine/ui/text/glyph_atlas.h"

namespace {

constexpr Color kDefaultColor = Color::Hex(0xf4efe6);
constexpr float kShrinkStep = 0.94f;
/// The share of the font size by which text may be taller than its area: that much of a line is empty.
constexpr float kLeading = 0.25f;

}  // namespace

Text::Text() { color = kDefaultColor; }

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  FIELDS(text, size, minSize, align, wrap, fit, outline, tags);
  fields.Check(size > 0 && minSize > 0, "size", "must be above 0");
  fields.Check(fit == Axes::None || node->Get<Box>(), "fit", "needs a Box");
}

void Text::Set(std::string_view value) {
  if (text == value) return;
  text = value;
  Changed();
}

void Text::SetFontSize(float value) {
  size = value;
  Changed();
}

void Text::Changed() {
  stale_ = true;
  ++changes_;
  OnResized();
}

void Text::OnResized() {
  Box* box = fit == Axes::None ? nullptr : node->Get<Box>();
  if (!box) return;
  // Width goes first, because a wrapped text's height is measured at the width the node has by
  // then.
  if (fit != Axes::Y) box->SetWidth(PreferredWidth());
  if (fit != Axes::X) FitHeight();
}

Vec2 Text::Measure(float width) const {
  // A block of its own leaves the cached one, and the counter that dates it, untouched.
  TextBlock block;
  Typeset(text, {.size = size, .width = width, .tags = tags}, block);
  return block.size;
}

float Text::PreferredHeight() const { return Measure(wrap ? AreaOf(node).Size().x : 0).y; }
// Rounded up, so that a `Box` given this width is not a fraction too narrow for the line.
float Text::PreferredWidth() const { return std::ceil(Measure(0).x); }

void Text::FitHeight() {
  if (Box* box = node->Get<Box>()) box->SetHeight(PreferredHeight());
}

const TextBlock& Text::Block() const { return BlockFor(AreaOf(node).Size()); }

const TextBlock& Text::BlockFor(Vec2 room) const {
  if (!stale_ && room == blockRoom_) return block_;
  stale_ = false;
  blockRoom_ = room;
  ++typesettings_;
  // Size 24 with `minSize` 22 tries 24, 22.56 and then 22, since 21.2 is raised to the minimum. A
  // `size` already below `minSize` is tried once and kept.
  for (float tried = size;; tried = std::max(minSize, tried * kShrinkStep)) {
    Typeset(text, {.size = size, .scale = Share(tried, size), .width = wrap ? room.x : 0, .tags = tags}, block_);
    const bool tooWide = room.x > 0 && (block_.size.x > room.x || block_.splitsWord);
    // At size 30 the allowance is 7.5, so a block 47 high still passes in an area 40 high.
    const bool tooTall = room.y > 0 && block_.size.y - tried * kLeading > room.y;
    if (tried <= minSize || !(tooWide || tooTall)) return block_;
  }
}

const std::vector<const GlyphAtlas::Glyph*>& Text::GlyphsFor(const TextBlock& block, float pixelsPerUnit) const {
  GlyphAtlas& atlas = GlyphAtlas::Current();
  if (glyphsTypesetting_ == typesettings_ && glyphsPixels_ == pixelsPerUnit && glyphsOutlined_ == outline &&
      glyphsGeneration_ == atlas.Generation() && !glyphs_.empty()) {
    return glyphs_;
  }
  glyphsTypesetting_ = typesettings_;
  glyphsPixels_ = pixelsPerUnit;
  glyphsOutlined_ = outline;
  // Noted before the letters are fetched: if fetching them changes the generation, the next call
  // finds them all again.
  glyphsGeneration_ = atlas.Generation();
  ++glyphFinds_;
  glyphs_.assign(block.letters.size(), nullptr);
  // Letters are made on first use, in the order in which they are drawn, so the lines are walked as drawing walks them.
  for (const TextBlock::Line& line : block.lines) {
    for (int i = line.first; i < line.end; ++i) {
      const TextBlock::Letter& letter = block.letters[i];
      glyphs_[i] = &atlas.Get(letter.code, letter.size * pixelsPerUnit, outline);
    }
  }
  return glyphs_;
}

const std::vector<DrawList::Upright>& Text::LaidFor(const TextBlock& block, Vec2 corner, Vec2 share,
                                                    float pixelsPerUnit) const {
  const std::vector<const GlyphAtlas::Glyph*>& glyphs = GlyphsFor(block, pixelsPerUnit);
  const std::array<float, 8> values{corner.x, corner.y, share.x, share.y, color.r, color.g, color.b, color.a};
  const auto key = std::bit_cast<std::array<std::uint32_t, 8>>(values);
  // The block is not in the key, because a new typesetting makes `GlyphsFor` count a new find.
  if (laidFinds_ == glyphFinds_ && laidKey_ == key) return laid_;
  laidFinds_ = glyphFinds_;
  laidKey_ = key;
  laid_.clear();
  for (const TextBlock::Line& line : block.lines) {
    const Vec2 start = corner + Vec2((block.size.x - line.width) * share.x, block.size.y - line.baseline);
    for (int i = line.first; i < line.end; ++i) {
      const TextBlock::Letter& letter = block.letters[i];
      const GlyphAtlas::Glyph& glyph = *glyphs[i];
      if (glyph.area.Empty()) continue;
      const Vec2 pen = start + Vec2(letter.x, 0);
      // A letter with its own colour still fades with the whole text: alpha 0.5 under a text alpha
      // of 0.5 gives 0.25.
      const Color own = letter.color ? letter.color->WithAlpha(letter.color->a * color.a) : color;
      laid_.push_back(
          {glyph.page, {pen + glyph.area.min * letter.size, pen + glyph.area.max * letter.size}, glyph.texels, own});
    }
  }
  return laid_;
}

int Text::LettersPage() { return GlyphAtlas::Current().Page(); }

void Text::Paint(const Brush& brush) const {
  // In the world a text mostly moves with its canvas, and is drawn anew.
  if (!brush.onScreen) return PaintAnew(brush);
  Repeat<kMakings>::Makings makings;
  makings.AddBrush(brush);
  makings.Add(color), makings.Add(static_cast<std::uint32_t>(align)), makings.Add(std::uint32_t{outline});
  // `changes_` and `typesettings_` stand in for the string, the size and the block, so none of
  // them has to be compared itself.
  makings.Add(changes_), makings.Add(typesettings_), makings.Add(GlyphAtlas::Current().Generation());
  repeat_.Add(brush.list, makings, [&] { PaintAnew(brush); });
}

void Text::PaintAnew(const Brush& brush) const {
  if (text.empty()) return;
  const TextBlock& block = BlockFor(brush.area.Size());
  const Vec2 share = ShareOf(align);
  const Vec2 corner = PointIn(brush.area, align) - block.size * share;
  // Tested before the letters are looked up, so a text that does not show asks the atlas for none.
  if (!brush.Shows({corner, corner + block.size})) return;

  const Vec2 scale = node->WorldScale();
  // The larger axis decides, so letters have enough pixels when stretched, and a mirrored scale
  // counts by its magnitude: (-2, 1) gives 2.
  const float pixelsPerUnit =
      std::max(std::abs(scale.x), std::abs(scale.y)) * brush.list.view.scale * brush.list.pixelsPerCanvasUnit;
  brush.Quads(LaidFor(block, corner, share, pixelsPerUnit));
}

REGISTER_CLASS(Text);
