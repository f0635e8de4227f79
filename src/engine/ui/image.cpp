#include "engine/ui/image.h"

#include <array>

#include "engine/assets/fields.h"
#include "engine/ui/brush.h"

namespace {

/// The share of its own colour that is added to an image under the pointer.
constexpr float kHoverLight = 0.3f;
constexpr Rect kWhole{kZero, kOne};

/// One pass of a drawing over an area.
struct Coat {
  const Brush& brush;
  const Sprite& sprite;
  Rect area;
  Color color;
  Blend blend;

  Vec2 Texel(Vec2 share) const { return {sprite.x + sprite.width * share.x, sprite.y + sprite.height * (1 - share.y)}; }
  Vec2 Point(Vec2 share) const { return area.min + area.Size() * share; }

  void Cut(const Rect& shares) const {
    brush.Quad(sprite.page, {Point(shares.min), Point(shares.max)}, {Texel(shares.min), Texel(shares.max)}, color,
               blend);
  }

  void Sliced(const Rect& shares, float borderScale) const {
    const Vec2 lowPixels{sprite.slices.left, sprite.slices.bottom};
    const Vec2 highPixels{sprite.slices.right, sprite.slices.top};
    const Vec2 borders = lowPixels + highPixels;
    const Rect part{Point(shares.min), Point(shares.max)};

    // Corners that do not fit the whole area shrink evenly and stay round; a short fill only squeezes them.
    float even = borderScale / sprite.pixelsPerCanvasUnit;
    for (int axis : {0, 1}) even = borders[axis] > 0 ? std::min(even, area.Size()[axis] / borders[axis]) : even;
    const Vec2 scale{std::min(even, Share(part.Size().x, borders.x)), std::min(even, Share(part.Size().y, borders.y))};

    const Vec2 pixels(sprite.width, sprite.height);
    const Vec2 points[] = {part.min, part.min + lowPixels * scale, part.max - highPixels * scale, part.max};
    const Vec2 texels[] = {Texel(kZero), Texel(lowPixels / pixels), Texel(kOne - highPixels / pixels), Texel(kOne)};
    std::array<DrawList::Upright, 9> cells;
    std::size_t count = 0;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        const Rect cell{{points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}};
        const Rect source{{texels[x].x, texels[y].y}, {texels[x + 1].x, texels[y + 1].y}};
        if (!cell.Empty()) cells[count++] = {sprite.page, cell, source, color};
      }
    }
    // The colour is tinted already.
    brush.list.AddQuads(std::span(cells.data(), count), brush.node->World(), kWhite, blend);
  }

  /// A fan from the middle, with a spoke at every eighth of a turn so that it reaches into the corners.
  void Pie(float turns, bool clockwise) const {
    constexpr int kEighths = 8;
    static constexpr int kFan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 8, 9};
    const auto vertex = [&](Vec2 share) {
      return Vertex{brush.node->World().ToWorld(Point(share)), Texel(share), color};
    };
    const int wedges = Ceil(turns * kEighths);
    Vertex vertices[kEighths + 2] = {vertex(kWhole.Centre())};
    for (int i = 0; i <= wedges; ++i) {
      const Vec2 way = DirectionOf(90 + std::min(turns, Share(i, kEighths)) * (clockwise ? -360 : 360));
      vertices[i + 1] = vertex(kWhole.Centre() + way / (2 * std::max(std::abs(way.x), std::abs(way.y))));
    }
    brush.list.AddTriangles(sprite.page, std::span(vertices, wedges + 2), std::span(kFan, wedges * 3), blend);
  }
};

Rect FilledShares(FillFrom from, float fill) {
  switch (from) {
    case FillFrom::Left: return {kZero, {fill, 1}};
    case FillFrom::Right: return {{1 - fill, 0}, kOne};
    case FillFrom::Bottom: return {kZero, {1, fill}};
    case FillFrom::Top: return {{0, 1 - fill}, kOne};
    default: return kWhole;
  }
}

void Apply(const Coat& coat, const Image& image) {
  const float fill = Clamp01(image.fill);
  const bool round = image.fillFrom == FillFrom::Clockwise || image.fillFrom == FillFrom::CounterClockwise;
  if (round && fill < 1) return coat.Pie(fill, image.fillFrom == FillFrom::Clockwise);
  const Sprite::Slices& slices = coat.sprite.slices;
  const bool sliced = slices.left + slices.top + slices.right + slices.bottom > 0;
  const Rect shares = FilledShares(image.fillFrom, fill);
  sliced ? coat.Sliced(shares, image.borderScale) : coat.Cut(shares);
}

Rect Fitted(const Sprite& sprite, const Rect& area) {
  const Vec2 pixels(sprite.width, sprite.height);
  const float scale = std::min(Share(area.Size().x, pixels.x), Share(area.Size().y, pixels.y));
  return Rect::Around(area.Centre(), pixels * scale / 2.f);
}

/// A drawing of no size in the middle of the solid one, whose edges would blur.
Sprite MakePlainSprite() {
  const Sprite* white = NeedSprite("white");
  if (!white) return {};
  return {.page = white->page, .x = white->x + white->width / 2, .y = white->y + white->height / 2};
}

}  // namespace

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  FIELDS(sprite, fill, fillFrom, keepAspect, borderScale);
}

const Sprite& Image::Drawing() const {
  static const Sprite kPlain = MakePlainSprite();
  return sprite ? *sprite : kPlain;
}

int Image::Page() const { return Drawing().page; }

void Image::Paint(const Brush& brush) const {
  // In the world an image mostly moves with its canvas, and is drawn anew.
  if (!brush.onScreen) return PaintAnew(brush);
  Repeat<kMakings>::Makings makings;
  makings.AddBrush(brush);
  makings.Add(color), makings.Add(sprite), makings.Add(fill), makings.Add(borderScale);
  makings.Add(static_cast<std::uint32_t>(fillFrom)), makings.Add(std::uint32_t{keepAspect});
  repeat_.Add(brush.list, makings, [&] { PaintAnew(brush); });
}

void Image::PaintAnew(const Brush& brush) const {
  if (!(fill > 0) || brush.area.Empty() || !brush.Shows(brush.area)) return;
  const Rect area = keepAspect && sprite ? Fitted(*sprite, brush.area) : brush.area;
  const Color tinted = color * brush.tint;
  Apply({brush, Drawing(), area, tinted, Blend::Normal}, *this);
  if (brush.lit) Apply({brush, Drawing(), area, tinted.WithAlpha(tinted.a * kHoverLight), Blend::Additive}, *this);
}

REGISTER_CLASS(Image);
