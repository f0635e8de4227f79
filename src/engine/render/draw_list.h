#pragma once

#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/scene/transform.h"

/// The picture at any window size, and the space of every "screen point": (0, 0) is the bottom left, and y is up.
inline constexpr Vec2 kCanvasSize{1920, 1080};
inline constexpr Rect kCanvas{kZero, kCanvasSize};

/// The light map's cells on the canvas. A large picture is cut along them, so that it can be lit at their corners.
inline constexpr Vec2i kShadeCells{64, 36};

/// Normal and additive triangles share a batch, because colours are premultiplied: light is colour without cover.
enum class Blend { Normal, Additive, Multiply };

struct Vertex {
  Vec2 position = kZero;
  /// In pixels of the page, from its top left.
  Vec2 texel = kZero;
  Color color;
};

/// Maps what is drawn to the canvas. The default draws in canvas units.
struct View {
  float scale = 1;
  Vec2 offset = kZero;

  Vec2 ToCanvas(Vec2 point) const { return point * scale + offset; }
  Vec2 FromCanvas(Vec2 point) const { return (point - offset) / scale; }
};

class DrawList;

/// A picture that does not change: the painter draws it once into a texture of its own, and shows it from there.
struct Still {
  /// Equal keys stand for equal pictures.
  std::uint64_t key = 0;
  /// The texture's size.
  Vec2i pixels{0, 0};
  /// The part of the world that the texture holds.
  Rect area;
  /// Adds the picture's triangles, in world units, to a list whose view and clip are set for the texture. Called
  /// only while the list that holds the still is painted.
  std::function<void(DrawList&)> draw;
  /// The picture is opaque all over, so that it may be copied over what is behind it instead of blended.
  bool opaque = false;
};

/// One picture as batches of triangles, back to front. A new batch starts only where the page or the clip changes.
class DrawList {
 public:
  /// On the canvas, with premultiplied colour.
  struct Point {
    Vec2 position;
    Vec2 texel;
    std::uint8_t r, g, b, a;
  };

  /// One draw call. Its indices count from `firstPoint`.
  struct Batch {
    int page = 0;
    bool multiply = false;
    Rect clip = kCanvas;
    int firstPoint = 0, pointCount = 0;
    int firstIndex = 0, indexCount = 0;
  };

  /// Starts a new picture, keeping the memory.
  void Clear();

  /// Three `indices` into `vertices` for each triangle. `page` is a `Sprite::page`.
  void AddTriangles(int page, std::span<const Vertex> vertices, std::span<const int> indices,
                    Blend blend = Blend::Normal);
  /// Room for `count` points on the canvas, which `indices` join as `AddTriangles` joins its vertices, counting from
  /// the first of them; null, with nothing added, while the clip is empty. Colour them with `Colored`.
  Point* AddPoints(int page, std::size_t count, std::span<const int> indices, Blend blend = Blend::Normal);
  /// The colour that `AddTriangles` gives a vertex of that colour, in a point at the origin.
  Point Colored(const Color& color, Blend blend) { return Tinted(color, blend); }
  /// The corners go round the quad.
  void AddQuad(int page, const Vertex (&corners)[4], Blend blend = Blend::Normal);
  /// The same for a quad of one colour.
  void AddQuad(int page, const Vec2 (&corners)[4], const Vec2 (&texels)[4], Color color, Blend blend = Blend::Normal);
  /// An upright quad in a node's own space, of one colour: `texels.min` is the texel at `part.min`.
  struct Upright {
    int page;
    Rect part;
    Rect texels;
    Color color;
  };
  /// The quads placed by `at` and tinted, as one `AddQuad` after another would add them, with room made for each run
  /// on one page at once.
  void AddQuads(std::span<const Upright> quads, const Transform& at, const Color& tint, Blend blend = Blend::Normal);
  /// At its size in world units, with its origin on the transform's position.
  void AddSprite(const Sprite& sprite, const Transform& at, Color color = kWhite, Blend blend = Blend::Normal);
  /// Stretched over `area`.
  void AddSprite(const Sprite& sprite, const Rect& area, Color color = kWhite, Blend blend = Blend::Normal);

  /// A page on which to draw the still's picture, until `Clear`.
  int AddStill(Still still);
  /// Null if the page is no still's.
  const Still* StillOn(int page) const;
  /// What the still on `page` shows of `area`, in world units, in pieces along `lightCells`.
  void AddStillPicture(int page, const Rect& area);
  /// Says that what was added last paints every pixel within `area`, on the canvas, in opaque colour, whatever lies
  /// below it, so that the still pictures added before it need not be drawn there.
  void Hide(const Rect& area);
  /// An area that `Hide` was told of, and how many batches there were then: it lies over those.
  struct Hidden {
    Rect area;
    int batchesBefore = 0;
  };
  /// The areas that hide what batch `index` draws, in the order told.
  std::span<const Hidden> HiddenOver(int index) const;

  /// Empties `part` and readies it to take what is to follow this list's contents, as this list would: with its view,
  /// clip, display and light cells, and with plain shapes on the page of its last batch until the part has batches.
  void StartPart(DrawList& part) const;
  /// Adds what `part`, readied by `StartPart`, holds, its batches joined into fewer without changing the picture: a
  /// batch moves back to an earlier one of its kind when it covers nothing in between. A row of framed, labelled
  /// icons then costs as much as one. A first batch of the kind of this list's last goes into that, as it would have.
  void AddJoined(DrawList& part);

  /// Where the list stands, so that what is added after can be kept.
  struct Mark {
    std::size_t points = 0, indices = 0;
    std::size_t batches = 0;
    std::size_t hidden = 0;
  };
  Mark Here() const { return {pointCount_, indexCount_, batches_.size(), hidden_.size()}; }
  /// What was added after a mark, all of it into one batch, to be added again as it was.
  struct Added {
    int page = 0;
    bool multiply = false;
    Rect clip = kCanvas;
    std::vector<Point> points;
    /// From the first of `points`.
    std::vector<int> indices;
    /// What it hides, as `Hide` was told.
    std::vector<Rect> hidden;
  };
  /// Copies what was added since `mark` into `added`. False if it went into more than one batch, which cannot be kept.
  bool Keep(const Mark& mark, Added& added) const;
  /// Adds it as the calls that added it would add it again: into the last batch if that is of its kind, or else into
  /// a new one. The clip is the one that it was added under.
  void AddAgain(const Added& added);

  /// The part of the canvas that is not clipped, in the view's units.
  Rect Visible() const { return {view.FromCanvas(clip.min), view.FromCanvas(clip.max)}; }
  /// The atlas page on which a plain shape is cheapest to add next; see `WhiteTexel`.
  int SolidPage() const;
  /// What has been added since there were `first` points, to change its colour.
  std::span<Point> PointsFrom(std::size_t first) { return {points_.data() + first, pointCount_ - first}; }

  std::span<const Point> Points() const { return {points_.data(), pointCount_}; }
  std::span<const int> Indices() const { return {indices_.data(), indexCount_}; }
  const std::vector<Batch>& Batches() const { return batches_; }

  Color background = kBlack;
  /// Whether the picture covers the whole canvas, so that the background need not be painted.
  bool opaque = false;
  /// Of an opaque picture: its still pictures let a share of the background through, which is then laid first. Laying
  /// one colour costs the rasteriser next to nothing, where a shade drawn over the picture costs a fill.
  bool veiled = false;
  /// The cells on the canvas at whose corners the light is known, which stills are cut along.
  Vec2i lightCells{1, 1};
  /// On the display, for whatever picks a picture by its size there.
  float pixelsPerCanvasUnit = 1;
  /// Applies to what is added next. It is the camera's while a `Renderer` draws, and the default for the screen's UI.
  View view;
  /// On the canvas; applies to what is added next. Whoever narrows it puts it back.
  Rect clip = kCanvas;

 private:
  /// Far above any atlas or memory page.
  static constexpr int kFirstStillPage = 1 << 20;
  /// A quad's two triangles, from its corners going round it.
  static constexpr int kQuadCorners[] = {0, 1, 2, 0, 2, 3};

  // Adding a quad is mostly this bookkeeping, so it is laid into every caller.

  /// The last batch if it is of that kind, or else a new one.
  [[gnu::always_inline]] Batch& Open(int page, Blend blend) {
    const bool multiply = blend == Blend::Multiply;
    if (!batches_.empty()) {
      Batch& last = batches_.back();
      if (last.page == page && last.multiply == multiply && last.clip == clip) return last;
    }
    return batches_.emplace_back(page, multiply, clip, static_cast<int>(pointCount_), 0, static_cast<int>(indexCount_));
  }
  /// Makes room for that many more points and indices.
  void Grow(std::size_t points, std::size_t indices);
  /// Where to write what is added, and the number of the first point within its batch, which indices count from.
  struct Room {
    Point* points;
    int* indices;
    int base;
  };
  /// Room for that many points and indices at the end of the last batch, or of a new one if that is of another kind.
  [[gnu::always_inline]] Room Reserve(int page, Blend blend, std::size_t points, std::size_t indices) {
    Batch& batch = Open(page, blend);
    if (pointCount_ + points > points_.size() || indexCount_ + indices > indices_.size()) Grow(points, indices);
    const Room room{points_.data() + pointCount_, indices_.data() + indexCount_, batch.pointCount};
    batch.pointCount += static_cast<int>(points);
    batch.indexCount += static_cast<int>(indices);
    pointCount_ += points;
    indexCount_ += indices;
    return room;
  }
  /// Joins them to the last batch or a new one, and gives the `count` points to fill in.
  Point* Append(int page, Blend blend, std::size_t count, std::span<const int> indices);
  /// The same for the four corners of a quad, going round it.
  [[gnu::always_inline]] Point* AppendQuad(int page, Blend blend) {
    const Room room = Reserve(page, blend, 4, std::size(kQuadCorners));
    // Written out, so that the corners are constants and not read from the table.
    room.indices[0] = room.base;
    room.indices[1] = room.base + 1;
    room.indices[2] = room.base + 2;
    room.indices[3] = room.base;
    room.indices[4] = room.base + 2;
    room.indices[5] = room.base + 3;
    return room.points;
  }
  /// Whether the two are the same to the bit. What a colour turns into follows from its bits alone, so that is all
  /// that keeping it needs, and one comparison of vectors costs less than four of numbers.
  static bool SameBits(const Color& a, const Color& b) {
    const __m128i x = _mm_castps_si128(_mm_setr_ps(a.r, a.g, a.b, a.a));
    const __m128i y = _mm_castps_si128(_mm_setr_ps(b.r, b.g, b.b, b.a));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) == 0xffff;
  }
  /// A point of that colour in bytes, as `blend` wants it. Neighbours mostly share a colour, so the last two are kept.
  Point Tinted(Color color, Blend blend) {
    const Tint& last = tints_[lastTint_];
    return SameBits(color, last.color) && blend == last.blend ? last.point : Retint(color, blend);
  }
  /// Makes the other that is kept the last used, made anew unless it is of that colour. The colour comes by reference,
  /// so that it is read from memory whole: passed in two registers, it would be stored in halves and read back whole,
  /// which waits until the halves have reached memory.
  Point Retint(const Color& color, Blend blend);
  /// From the bottom left, counter-clockwise.
  void AddPicture(const Sprite& sprite, const Vec2 (&corners)[4], Color color, Blend blend);
  /// The sprite's outline, on the canvas where its top left corner lands and along its sides.
  void AddOutline(const Sprite& sprite, Vec2 topLeft, Vec2 across, Vec2 down, const Point& tint, Blend blend);

  /// These two only grow, so that adding does not first have to blank the memory.
  std::vector<Point> points_;
  std::vector<int> indices_;
  std::size_t pointCount_ = 0, indexCount_ = 0;
  std::vector<Batch> batches_;
  std::vector<Still> stills_;
  /// In the order told, and so by `batchesBefore`.
  std::vector<Hidden> hidden_;
  /// Where `AddStillPicture` cuts a still, across and up: kept, since a ground adds dozens of stills a picture.
  std::vector<float> cutsAcross_, cutsUp_;
  struct Tint {
    Color color{0, 0, 0, 0};
    Blend blend = Blend::Normal;
    Point point{kZero, kZero, 0, 0, 0, 0};
  };
  std::array<Tint, 2> tints_;
  int lastTint_ = 1;

  /// A batch on its way to being joined.
  struct Piece {
    Batch batch;
    /// The piece that starts the batch it goes into.
    int leader = 0;
    /// The one before it in that batch, or -1.
    int previous = -1;
    /// Of the batch that it goes into, among the groups.
    int group = 0;
  };
  /// The pieces that go into one batch, so that a piece is tested against each batch as a whole before its pieces.
  struct Group {
    int leader = 0;
    /// Around all of its pieces.
    Rect bounds;
    int last = 0;
  };

  /// Makes a piece of each batch from `first` on, and finds its leader.
  void FindLeaders(int first);
  /// Of a part: the page of the last batch of the list that it follows, or -1.
  int pageBefore_ = -1;
  /// The latest leader of a batch that holds a piece that `bounds` covers, or 0.
  int LatestCovered(const Rect& bounds) const;
  // Kept between pictures, to save allocating.
  std::vector<Piece> pieces_;
  /// By their leaders, in order.
  std::vector<Group> groups_;
  /// The bounds of each group's pieces, side by side so that testing them reads no more than they take.
  std::vector<std::vector<Rect>> groupBounds_;
  /// A group's pieces, from its last back.
  std::vector<int> chain_;
};

/// Around the points' positions; the points may not be empty.
Rect AroundPoints(std::span<const DrawList::Point> points);

/// A texel of solid white on an atlas page, for plain shapes that batch with the page's sprites.
Vec2 WhiteTexel(int page);
