#include "engine/ui/image.h"

#include <array>

#include "engine/assets/fields.h"
#include "engine/ui/brush.h"

namespace {

/// The share of its own colour that is added to an image under the pointer.
constexpr float kHoverLight = 0.3f;
constexpr Rect kWhole{kZero, kOne};
/// Past this many texels a pixel, a page is drawn from its smaller copies, whose texels reach further.
constexpr float kShrinkForSmallerCopies = 2;
/// How far smooth sampling reaches from a pixel's texel: half a texel of the page, or from a smaller copy, half of
/// one of its texels beyond the texel that holds the point, which is at most this many of the pixel's texels.
constexpr float kReachOfPage = 0.5f, kReachOfCopies = 1.5f;

/// Where a drawing's lines of slices lie along one axis: in the node's space, and as shares of the sprite from its
/// bottom left. Those of a drawing without slices are its two sides.
struct SliceLines {
  std::array<float, 4> points{};
  std::array<float, 4> shares{};
  int count = 0;

  /// The point in the node's space that shows the sprite at `share`; between the lines it goes evenly.
  float PointOf(float share) const {
    int i = 0;
    while (i + 2 < count && share > shares[i + 1]) ++i;
    const float span = shares[i + 1] - shares[i];
    return span > 0 ? points[i] + (points[i + 1] - points[i]) * (share - shares[i]) / span : points[i];
  }
  /// The most of the sprite's `pixels` along the axis that a pixel of the display takes in between any two lines, at
  /// `pixelsPerUnit` of the node's space.
  float MostTexelsAPixel(float pixels, float pixelsPerUnit) const {
    float most = 0;
    for (int i = 0; i + 1 < count; ++i) {
      const float across = std::abs(points[i + 1] - points[i]) * pixelsPerUnit;
      if (across > 0) most = std::max(most, (shares[i + 1] - shares[i]) * pixels / across);
    }
    return most;
  }
};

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

  /// The lines of the slices over the `shares` of the area, across and up.
  std::array<SliceLines, 2> Slices(const Rect& shares, float borderScale) const {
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
    const Vec2 onSprite[] = {kZero, lowPixels / pixels, kOne - highPixels / pixels, kOne};
    std::array<SliceLines, 2> lines;
    for (int axis : {0, 1}) {
      lines[axis].count = 4;
      for (int i = 0; i < 4; ++i) lines[axis].points[i] = points[i][axis], lines[axis].shares[i] = onSprite[i][axis];
    }
    return lines;
  }

  void Sliced(const std::array<SliceLines, 2>& lines) const {
    const auto point = [&](int i) { return Vec2(lines[0].points[i], lines[1].points[i]); };
    const auto texel = [&](int i) { return Texel(Vec2(lines[0].shares[i], lines[1].shares[i])); };
    const Vec2 points[] = {point(0), point(1), point(2), point(3)};
    const Vec2 texels[] = {texel(0), texel(1), texel(2), texel(3)};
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

  /// Tells the list what the drawing hides below it: the parts of the sprite's opaque rectangles where every pixel
  /// samples opaque texels alone, less a pixel of the display, so that no pixel along their edges turns on how its
  /// clip and the edges are rounded. Only an upright drawing in opaque colour hides anything.
  void Hide(const std::array<SliceLines, 2>& lines) const {
    const Transform& at = brush.node->World();
    DrawList& list = brush.list;
    if (sprite.opaque.empty() || !(color.a >= 1) || blend != Blend::Normal || at.right != kRight) return;
    const Vec2 pixels(sprite.width, sprite.height);
    const Vec2 pixelsPerUnit = glm::abs(at.scale) * std::abs(list.view.scale) * list.pixelsPerCanvasUnit;
    const float most = std::max(lines[0].MostTexelsAPixel(pixels.x, pixelsPerUnit.x),
                                lines[1].MostTexelsAPixel(pixels.y, pixelsPerUnit.y));
    const Vec2 reach = (most > kShrinkForSmallerCopies ? kReachOfCopies * most : kReachOfPage) / pixels;
    const float pixel = 1 / list.pixelsPerCanvasUnit;
    const auto onCanvas = [&](Vec2 share) {
      return list.view.ToCanvas(at.ToWorld({lines[0].PointOf(share.x), lines[1].PointOf(share.y)}));
    };
    for (const Rect& opaque : sprite.opaque) {
      // The rectangles count from the top left, and the lines from the bottom left. Squeezed hard, a drawing samples
      // so far around each pixel that none of it samples opaque texels alone.
      const Rect shares{{opaque.min.x + reach.x, 1 - opaque.max.y + reach.y},
                        {opaque.max.x - reach.x, 1 - opaque.min.y - reach.y}};
      if (shares.Empty()) continue;
      const Vec2 low = onCanvas(shares.min), high = onCanvas(shares.max);
      const Rect hidden{glm::min(low, high) + pixel, glm::max(low, high) - pixel};
      if (!hidden.Empty()) list.Hide(hidden);
    }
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
  if (!sliced) return coat.Cut(shares);
  const std::array<SliceLines, 2> lines = coat.Slices(shares, image.borderScale);
  coat.Sliced(lines);
  coat.Hide(lines);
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
