#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/ui/box.h"
#include "engine/ui/brush.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/typesetting.h"

/// UTF-8 text in its node's area. It understands `<color=#rrggbb>`, `<color=red>` and `<size=30>`, with their closing
/// tags. What does not fit runs over the edge. An area with no width or height sets no limit that way.
///
///     Text: {text: "Play", size: 40, color: "#ffd24a", align: Left, outline: true}
class Text final : public Graphic, public ResizeListener {
 public:
  Text();
  void Describe(Fields& fields) override;
  void OnCreate() override { OnResized(); }
  void OnResized() override;
  void Paint(const Brush& brush) const override;
  int Page() const override { return LettersPage(); }
  /// Where every text's letters are made.
  static int LettersPage();

  const std::string& Value() const { return text; }
  /// Cheap: the text is only typeset when it is drawn or measured.
  void Set(std::string_view value);

  float FontSize() const { return size; }
  void SetFontSize(float value);

  /// What the text needs at its full size: wrapped to the present width, and on unwrapped lines.
  float PreferredHeight() const;
  float PreferredWidth() const;
  /// Gives the node's `Box` the preferred height.
  void FitHeight();

  /// As it is drawn: wrapped, and shrunk to fit.
  const TextBlock& Block() const;

  Anchor align = Anchor::Center;
  /// An ink edge, for text over the world or over a bright colour.
  bool outline = false;

 private:
  void Changed();
  void PaintAnew(const Brush& brush) const;
  const TextBlock& BlockFor(Vec2 room) const;
  Vec2 Measure(float width) const;

  std::string text;
  float size = 30;
  /// Text that is too large for its area shrinks, but not below this. Set it to `size` to forbid shrinking.
  float minSize = 22;
  /// Breaks lines between words, and between Chinese characters.
  bool wrap = true;
  /// The axes on which the node's `Box` follows the text's preferred size.
  Axes fit = Axes::None;
  /// False shows tags as they are written.
  bool tags = true;

  /// The pictures of the block's letters at that many pixels a unit; null for a letter on no line.
  const std::vector<const GlyphAtlas::Glyph*>& GlyphsFor(const TextBlock& block, float pixelsPerUnit) const;

  /// The quads of the letters that show, with the block's bottom left corner at `corner`, in drawing order: in the
  /// node's own space, and in their colours before the brush's tint.
  const std::vector<DrawList::Upright>& LaidFor(const TextBlock& block, Vec2 corner, Vec2 share,
                                                float pixelsPerUnit) const;

  mutable TextBlock block_;
  mutable Vec2 blockRoom_ = kZero;
  mutable bool stale_ = true;
  /// Counts the changes of the text or its size, which an empty text shows only once it is typeset.
  std::uint32_t changes_ = 0;
  /// Counts the times that the block was typeset, so that what was found for it can tell when it is out of date.
  mutable std::uint32_t typesettings_ = 0;

  /// Finding a letter's picture every frame costs more than drawing it, and a still text keeps its pictures.
  mutable std::vector<const GlyphAtlas::Glyph*> glyphs_;
  mutable std::uint32_t glyphsTypesetting_ = 0;
  mutable float glyphsPixels_ = 0;
  mutable bool glyphsOutlined_ = false;
  /// The atlas's `Generation` when they were found: the letters may have moved since.
  mutable std::uint32_t glyphsGeneration_ = 0;
  /// Counts the times that the pictures were found, so that what was laid from them can tell when it is out of date.
  mutable std::uint32_t glyphFinds_ = 0;

  /// A moving number or a still label is laid out once: only its node's transform and the tint apply each frame. Its
  /// key is compared by bits, as it gives the quads' bits.
  mutable std::vector<DrawList::Upright> laid_;
  mutable std::uint32_t laidFinds_ = 0;
  mutable std::array<std::uint32_t, 8> laidKey_{};

  /// Those of the brush, the colour, `align` and `outline`, and what tells whether the block or its letters' pictures
  /// are found anew.
  static constexpr std::size_t kMakings = 33;
  mutable Repeat<kMakings> repeat_;
};
