#include "engine/render/draw_list.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {

/// The colour channels of a point's four bytes read as one word, on a processor that puts the lowest byte first.
constexpr std::uint32_t kAllButCover = 0x00ffffff;
static_assert(std::endian::native == std::endian::little);

/// A point at the origin of that colour in bytes, premultiplied, as `blend` wants it. All four channels are rounded at
/// once, each as `std::uint8_t(std::clamp(channel * 255 + 0.5f, 0.f, 255.f))` would, with nothing for a channel that
/// is not a number: the cover is the alpha, held to 0..1, and the colours are times it.
DrawList::Point MakePoint(Color color, Blend blend) {
  const float alpha = Clamp01(color.a);
  const __m128 shares = _mm_mul_ps(_mm_setr_ps(color.r, color.g, color.b, alpha), _mm_setr_ps(alpha, alpha, alpha, 1));
  const __m128 scaled = _mm_add_ps(_mm_mul_ps(shares, _mm_set1_ps(255)), _mm_set1_ps(0.5f));
  const __m128 held = _mm_and_ps(_mm_cmpgt_ps(scaled, _mm_setzero_ps()), _mm_min_ps(scaled, _mm_set1_ps(255)));
  const __m128i words = _mm_cvttps_epi32(held);
  const __m128i halves = _mm_packs_epi32(words, words);
  auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
  // The cover is the last byte. Cleared in the word, since a byte written into the point and the point read back whole
  // would wait for the byte to reach memory.
  if (blend == Blend::Additive) bytes &= kAllButCover;
  DrawList::Point point{kZero, kZero, 0, 0, 0, 0};
  std::memcpy(&point.r, &bytes, sizeof bytes);
  return point;
}

/// Two floats, which need not lie on a boundary of eight bytes, in the low lanes.
__m128 LoadTwo(const float* two) { return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two))); }

/// The point's position in the low lanes.
__m128 PositionOf(const DrawList::Point& point) { return LoadTwo(&point.position.x); }

/// Copies the indices, each raised by `base`, four at a time.
void CopyRaised(std::span<const int> indices, int base, int* target) {
  const __m128i raise = _mm_set1_epi32(base);
  std::size_t i = 0;
  for (; i + 4 <= indices.size(); i += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices.data() + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_add_epi32(four, raise));
  }
  for (; i < indices.size(); ++i) target[i] = base + indices[i];
}

/// Places points of a node's own space on the canvas two at a time, x and y of the first in the low lanes. Each lane
/// takes the steps of `Transform::ToWorld` and then `View::ToCanvas` in their order, so it rounds as they do: turning
/// adds the product with the negated sine where they subtract it, which IEEE arithmetic defines to be the same.
class Placement {
 public:
  Placement(const Transform& at, const View& view)
      : scale_(_mm_setr_ps(at.scale.x, at.scale.y, at.scale.x, at.scale.y)),
        cosines_(_mm_setr_ps(at.right.x, at.right.y, at.right.x, at.right.y)),
        sines_(_mm_setr_ps(-at.right.y, at.right.x, -at.right.y, at.right.x)),
        position_(_mm_setr_ps(at.position.x, at.position.y, at.position.x, at.position.y)),
        viewScale_(_mm_set1_ps(view.scale)),
        viewOffset_(_mm_setr_ps(view.offset.x, view.offset.y, view.offset.x, view.offset.y)) {}

  __m128 OnCanvas(__m128 points) const {
    const __m128 scaled = _mm_mul_ps(points, scale_);
    const __m128 xs = _mm_shuffle_ps(scaled, scaled, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 ys = _mm_shuffle_ps(scaled, scaled, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128 turned = _mm_add_ps(_mm_mul_ps(xs, cosines_), _mm_mul_ps(ys, sines_));
    return _mm_add_ps(_mm_mul_ps(_mm_add_ps(position_, turned), viewScale_), viewOffset_);
  }

 private:
  __m128 scale_, cosines_, sines_, position_, viewScale_, viewOffset_;
};

/// Writes a point from its position and texel, in that order in the vector, and the colour of `tinted`.
void Put(DrawList::Point& target, __m128 positionAndTexel, const DrawList::Point& tinted) {
  static_assert(offsetof(DrawList::Point, texel) == sizeof(Vec2) && offsetof(DrawList::Point, r) == 2 * sizeof(Vec2));
  _mm_storeu_ps(&target.position.x, positionAndTexel);
  std::memcpy(&target.r, &tinted.r, 4);
}

/// Points on a sprite from shares of it, two at a time, as `Placement` takes them: on the canvas `topLeft + across *
/// share.x + down * share.y`, and on the page `origin + size * share`, each in that order.
class Spread {
 public:
  Spread(Vec2 topLeft, Vec2 across, Vec2 down, const Sprite& sprite)
      : topLeft_(_mm_setr_ps(topLeft.x, topLeft.y, topLeft.x, topLeft.y)),
        across_(_mm_setr_ps(across.x, across.y, across.x, across.y)),
        down_(_mm_setr_ps(down.x, down.y, down.x, down.y)),
        origin_(_mm_cvtepi32_ps(_mm_setr_epi32(sprite.x, sprite.y, sprite.x, sprite.y))),
        size_(_mm_cvtepi32_ps(_mm_setr_epi32(sprite.width, sprite.height, sprite.width, sprite.height))) {}

  __m128 Positions(__m128 shares) const {
    const __m128 xs = _mm_shuffle_ps(shares, shares, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 ys = _mm_shuffle_ps(shares, shares, _MM_SHUFFLE(3, 3, 1, 1));
    return _mm_add_ps(_mm_add_ps(topLeft_, _mm_mul_ps(across_, xs)), _mm_mul_ps(down_, ys));
  }
  __m128 Texels(__m128 shares) const { return _mm_add_ps(origin_, _mm_mul_ps(size_, shares)); }

 private:
  __m128 topLeft_, across_, down_, origin_, size_;
};

/// Writes the four corners of a quad, two to a vector of positions and one of texels.
void PutQuad(DrawList::Point* target, __m128 lowPositions, __m128 lowTexels, __m128 highPositions, __m128 highTexels,
             const DrawList::Point& tinted) {
  Put(target[0], _mm_movelh_ps(lowPositions, lowTexels), tinted);
  Put(target[1], _mm_movehl_ps(lowTexels, lowPositions), tinted);
  Put(target[2], _mm_movelh_ps(highPositions, highTexels), tinted);
  Put(target[3], _mm_movehl_ps(highTexels, highPositions), tinted);
}

/// A quad's two triangles, counting from `base`, as `kQuadCorners` gives them.
void WriteQuadIndices(int* indices, int base) {
  indices[0] = base;
  indices[1] = base + 1;
  indices[2] = base + 2;
  indices[3] = base;
  indices[4] = base + 2;
  indices[5] = base + 3;
}

}  // namespace

// Both axes at once, as `Rect::Including` one point after another would give them: the minimum and the maximum take
// the point where it is below or above, and keep the bound otherwise.
Rect AroundPoints(std::span<const DrawList::Point> points) {
  __m128 low = PositionOf(points.front()), high = low;
  for (const DrawList::Point& point : points) {
    const __m128 position = PositionOf(point);
    low = _mm_min_ps(position, low);
    high = _mm_max_ps(position, high);
  }
  Rect bounds;
  _mm_storel_pi(reinterpret_cast<__m64*>(&bounds.min.x), low);
  _mm_storel_pi(reinterpret_cast<__m64*>(&bounds.max.x), high);
  return bounds;
}

void DrawList::Clear() {
  pointCount_ = indexCount_ = 0;
  pageBefore_ = -1;
  batches_.clear();
  stills_.clear();
  hidden_.clear();
  background = kBlack;
  opaque = false;
  veiled = false;
  lightCells = {1, 1};
  view = {};
  clip = kCanvas;
}

void DrawList::Grow(std::size_t points, std::size_t indices) {
  if (pointCount_ + points > points_.size()) points_.resize(2 * (pointCount_ + points));
  if (indexCount_ + indices > indices_.size()) indices_.resize(2 * (indexCount_ + indices));
}

DrawList::Point* DrawList::Append(int page, Blend blend, std::size_t count, std::span<const int> indices) {
  const Room room = Reserve(page, blend, count, indices.size());
  CopyRaised(indices, room.base, room.indices);
  return room.points;
}

DrawList::Point DrawList::Retint(const Color& color, Blend blend) {
  // A label over its frame, and a row of them, goes back and forth between two colours.
  lastTint_ = 1 - lastTint_;
  Tint& other = tints_[lastTint_];
  if (!(SameBits(other.color, color) && other.blend == blend)) {
    other = {color, blend, MakePoint(color, blend)};
  }
  return other.point;
}

void DrawList::AddTriangles(int page, std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) {
  if (indices.empty() || vertices.empty() || clip.Empty()) return;
  Point* target = Append(page, blend, vertices.size(), indices);
  // Neighbours mostly share a colour, as the corners of a quad do, so it is turned into bytes once for each run.
  Color colour = vertices.front().color;
  Point tinted = Tinted(colour, blend);
  for (const Vertex& vertex : vertices) {
    if (!SameBits(vertex.color, colour)) tinted = Tinted(colour = vertex.color, blend);
    *target++ = {view.ToCanvas(vertex.position), vertex.texel, tinted.r, tinted.g, tinted.b, tinted.a};
  }
}

DrawList::Point* DrawList::AddPoints(int page, std::size_t count, std::span<const int> indices, Blend blend) {
  return clip.Empty() ? nullptr : Append(page, blend, count, indices);
}

void DrawList::AddQuad(int page, const Vertex (&corners)[4], Blend blend) {
  AddTriangles(page, corners, kQuadCorners, blend);
}

void DrawList::AddQuad(int page, const Vec2 (&corners)[4], const Vec2 (&texels)[4], Color color, Blend blend) {
  if (clip.Empty()) return;
  const Point tinted = Tinted(color, blend);
  Point* target = AppendQuad(page, blend);
  // Copied, since the compiler would otherwise read it again after writing each point.
  const View seen = view;
  const auto corner = [&](int i) {
    return Point{seen.ToCanvas(corners[i]), texels[i], tinted.r, tinted.g, tinted.b, tinted.a};
  };
  target[0] = corner(0);
  target[1] = corner(1);
  target[2] = corner(2);
  target[3] = corner(3);
}

void DrawList::AddQuads(std::span<const Upright> quads, const Transform& at, const Color& tint, Blend blend) {
  if (clip.Empty() || quads.empty()) return;
  const Placement place(at, view);
  // A label's letters mostly share a colour, which is then tinted and turned into bytes once.
  Color colour = quads.front().color;
  Point tinted = Tinted(colour * tint, blend);
  for (std::size_t first = 0; first < quads.size();) {
    const int page = quads[first].page;
    std::size_t end = first + 1;
    while (end < quads.size() && quads[end].page == page) ++end;
    const std::size_t count = end - first;
    const Room room = Reserve(page, blend, 4 * count, std::size(kQuadCorners) * count);
    for (std::size_t i = 0; i < count; ++i) {
      const Upright& quad = quads[first + i];
      if (!SameBits(quad.color, colour)) tinted = Tinted((colour = quad.color) * tint, blend);
      WriteQuadIndices(room.indices + std::size(kQuadCorners) * i, room.base + static_cast<int>(4 * i));
      // The corners go round from the bottom left, two to a vector: the first two, then the last two.
      const __m128 part = _mm_loadu_ps(&quad.part.min.x), texels = _mm_loadu_ps(&quad.texels.min.x);
      const __m128 low = place.OnCanvas(_mm_shuffle_ps(part, part, _MM_SHUFFLE(1, 2, 1, 0)));
      const __m128 high = place.OnCanvas(_mm_shuffle_ps(part, part, _MM_SHUFFLE(3, 0, 3, 2)));
      const __m128 lowTexels = _mm_shuffle_ps(texels, texels, _MM_SHUFFLE(1, 2, 1, 0));
      const __m128 highTexels = _mm_shuffle_ps(texels, texels, _MM_SHUFFLE(3, 0, 3, 2));
      PutQuad(room.points + 4 * i, low, lowTexels, high, highTexels, tinted);
    }
    first = end;
  }
}

void DrawList::AddOutline(const Sprite& sprite, Vec2 topLeft, Vec2 across, Vec2 down, const Point& tint, Blend blend) {
  const Room room = Reserve(sprite.page, blend, sprite.outline.size(), sprite.outlineTriangles.size());
  CopyRaised(sprite.outlineTriangles, room.base, room.indices);
  const Spread spread(topLeft, across, down, sprite);
  // Copied, since the compiler would otherwise read it again after writing each point.
  const Point tinted = tint;
  const std::size_t count = sprite.outline.size();
  Point* target = room.points;
  std::size_t i = 0;
  for (; i + 1 < count; i += 2) {
    const __m128 shares = _mm_loadu_ps(&sprite.outline[i].x);
    const __m128 positions = spread.Positions(shares), texels = spread.Texels(shares);
    Put(target[i], _mm_movelh_ps(positions, texels), tinted);
    Put(target[i + 1], _mm_movehl_ps(texels, positions), tinted);
  }
  if (i < count) {
    const __m128 shares = LoadTwo(&sprite.outline[i].x);
    Put(target[i], _mm_movelh_ps(spread.Positions(shares), spread.Texels(shares)), tinted);
  }
}

void DrawList::AddPicture(const Sprite& sprite, const Vec2 (&corners)[4], Color color, Blend blend) {
  if (color.a <= 0 || clip.Empty()) return;
  const Point tinted = Tinted(color, blend);
  // Shares of the picture from its top left: across goes right and down goes down, on the canvas as on the page.
  const Vec2 topLeft = view.ToCanvas(corners[3]);
  const Vec2 across = view.ToCanvas(corners[2]) - topLeft, down = view.ToCanvas(corners[0]) - topLeft;
  if (!sprite.outline.empty() &&
      std::abs(Cross(across, down)) * pixelsPerCanvasUnit * pixelsPerCanvasUnit >= sprite.outlineFrom) {
    AddOutline(sprite, topLeft, across, down, tinted, blend);
    return;
  }
  const Spread spread(topLeft, across, down, sprite);
  // A part's corners go round from its bottom left on the canvas, which is its top left on the page.
  for (const Rect& part : sprite.parts) {
    const __m128 bounds = _mm_loadu_ps(&part.min.x);
    const __m128 low = _mm_shuffle_ps(bounds, bounds, _MM_SHUFFLE(3, 2, 3, 0));
    const __m128 high = _mm_shuffle_ps(bounds, bounds, _MM_SHUFFLE(1, 0, 1, 2));
    PutQuad(AppendQuad(sprite.page, blend), spread.Positions(low), spread.Texels(low), spread.Positions(high),
            spread.Texels(high), tinted);
  }
  if (!sprite.parts.empty()) return;
  const __m128 low = _mm_setr_ps(0, 1, 1, 1), high = _mm_setr_ps(1, 0, 0, 0);
  const __m128 scale = _mm_set1_ps(view.scale);
  const __m128 offset = _mm_setr_ps(view.offset.x, view.offset.y, view.offset.x, view.offset.y);
  const auto onCanvas = [&](const Vec2* two) { return _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&two->x), scale), offset); };
  PutQuad(AppendQuad(sprite.page, blend), onCanvas(&corners[0]), spread.Texels(low), onCanvas(&corners[2]),
          spread.Texels(high), tinted);
}

void DrawList::AddSprite(const Sprite& sprite, const Transform& at, Color color, Blend blend) {
  const Vec2 size = sprite.size * at.scale;
  const Vec2 across = at.right * size.x;
  const Vec2 up = Vec2(-at.right.y, at.right.x) * size.y;
  const Vec2 corner = at.position - across * sprite.origin.x - up * (1 - sprite.origin.y);
  AddPicture(sprite, {corner, corner + across, corner + across + up, corner + up}, color, blend);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& area, Color color, Blend blend) {
  AddPicture(sprite, {area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}}, color, blend);
}

int DrawList::AddStill(Still still) {
  stills_.push_back(std::move(still));
  return kFirstStillPage + Count(stills_) - 1;
}

const Still* DrawList::StillOn(int page) const {
  const int index = page - kFirstStillPage;
  return index >= 0 && index < Count(stills_) ? &stills_[index] : nullptr;
}

namespace {

/// Fills `cuts` with the ends of `span` and every multiple of `step` between them.
void CutsAlong(float low, float high, float step, std::vector<float>& cuts) {
  cuts.assign(1, low);
  for (float cut = (std::floor(low / step) + 1) * step; cut < high; cut += step) cuts.push_back(cut);
  cuts.push_back(high);
}

}  // namespace

void DrawList::AddStillPicture(int page, const Rect& area) {
  const Still* still = StillOn(page);
  const Rect onCanvas = Rect{view.ToCanvas(area.min), view.ToCanvas(area.max)}.Intersection(clip);
  if (!still || onCanvas.Empty()) return;
  const Vec2 cell = kCanvasSize / Vec2(lightCells);
  std::vector<float>& xs = cutsAcross_;
  std::vector<float>& ys = cutsUp_;
  CutsAlong(onCanvas.min.x, onCanvas.max.x, cell.x, xs);
  CutsAlong(onCanvas.min.y, onCanvas.max.y, cell.y, ys);
  const int stride = Count(xs);
  const int cells = (stride - 1) * (Count(ys) - 1);
  const Room room = Reserve(page, Blend::Normal, xs.size() * ys.size(), 6 * static_cast<std::size_t>(cells));
  int* index = room.indices;
  // Laid out once: a table made afresh for each cell would be read back before it had reached memory.
  const int steps[] = {0, 1, stride + 1, 0, stride + 1, stride};
  for (int y = 0; y + 1 < Count(ys); ++y) {
    for (int x = 0; x + 1 < stride; ++x) {
      for (const int step : steps) *index++ = room.base + y * stride + x + step;
    }
  }
  const Vec2 texelsPerUnit = Vec2(still->pixels) / still->area.Size();
  Point* target = room.points;
  for (const float y : ys) {
    for (const float x : xs) {
      const Vec2 world = view.FromCanvas({x, y});
      const Vec2 texel = Vec2(world.x - still->area.min.x, still->area.max.y - world.y) * texelsPerUnit;
      *target++ = {{x, y}, texel, 255, 255, 255, 255};
    }
  }
}

void DrawList::Hide(const Rect& area) {
  const Rect seen = area.Intersection(clip);
  if (!seen.Empty()) hidden_.push_back({seen, Count(batches_)});
}

std::span<const DrawList::Hidden> DrawList::HiddenOver(int index) const {
  const auto first =
      std::ranges::partition_point(hidden_, [&](const Hidden& hidden) { return hidden.batchesBefore <= index; });
  return {first, hidden_.end()};
}

bool DrawList::Keep(const Mark& mark, Added& added) const {
  added.points.assign(points_.begin() + mark.points, points_.begin() + pointCount_);
  added.indices.clear();
  added.hidden.clear();
  for (std::size_t i = mark.hidden; i < hidden_.size(); ++i) added.hidden.push_back(hidden_[i].area);
  const std::size_t made = batches_.size() - mark.batches;
  if (pointCount_ == mark.points) return made == 0 && indexCount_ == mark.indices;
  // It went into the batch that was last at the mark, or into one that it started.
  const Batch& batch = batches_.back();
  if (made > 1 || (made == 1 && static_cast<std::size_t>(batch.firstPoint) != mark.points)) return false;
  added.page = batch.page;
  added.multiply = batch.multiply;
  added.clip = batch.clip;
  // The batch's indices count from its first point, and the kept ones from the first that was added.
  const int base = static_cast<int>(mark.points) - batch.firstPoint;
  for (std::size_t i = mark.indices; i < indexCount_; ++i) added.indices.push_back(indices_[i] - base);
  return true;
}

void DrawList::AddAgain(const Added& added) {
  if (added.points.empty()) return;
  const Rect before = clip;
  clip = added.clip;
  Point* target =
      Append(added.page, added.multiply ? Blend::Multiply : Blend::Normal, added.points.size(), added.indices);
  std::copy(added.points.begin(), added.points.end(), target);
  for (const Rect& area : added.hidden) hidden_.push_back({area, Count(batches_)});
  clip = before;
}

int DrawList::SolidPage() const {
  const int page = batches_.empty() ? pageBefore_ : batches_.back().page;
  return page >= 0 && page < Count(AtlasPages()) ? page : 0;
}

Vec2 WhiteTexel(int page) {
  static const std::vector<Vec2> texels = [] {
    std::vector<Vec2> found;
    for (const std::string& name : AtlasPages()) {
      const Sprite* white = NeedSprite("white@" + name);
      found.push_back(white ? Vec2(white->x + white->width / 2, white->y + white->height / 2) : kZero);
    }
    return found;
  }();
  return page < Count(texels) ? texels[page] : kZero;
}
