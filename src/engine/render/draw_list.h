#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/scene/transform.h"

/// The picture at any window size, and the space of every "screen point": (0, 0) is the bottom left, and y is up.
inline constexpr Vec2 kCanvasSize{1920, 1080};
inline constexpr Rect kCanvas{kZero, kCanvasSize};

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
  /// The corners go round the quad.
  void AddQuad(int page, const Vertex (&corners)[4], Blend blend = Blend::Normal);
  /// At its size in world units, with its origin on the transform's position.
  void AddSprite(const Sprite& sprite, const Transform& at, Color color = kWhite, Blend blend = Blend::Normal);
  /// Stretched over `area`.
  void AddSprite(const Sprite& sprite, const Rect& area, Color color = kWhite, Blend blend = Blend::Normal);

  /// Joins the batches from `first` on into fewer, without changing the picture: a batch moves back to an earlier one
  /// of its kind when it covers nothing in between. A row of framed, labelled icons then costs as much as one.
  void JoinBatches(int first);

  /// The part of the canvas that is not clipped, in the view's units.
  Rect Visible() const;
  /// The atlas page on which a plain shape is cheapest to add next; see `WhiteTexel`.
  int SolidPage() const;
  /// What has been added since there were `first` points, to change its colour.
  std::span<Point> PointsFrom(std::size_t first) { return {points_.data() + first, pointCount_ - first}; }

  std::span<const Point> Points() const { return {points_.data(), pointCount_}; }
  std::span<const int> Indices() const { return {indices_.data(), indexCount_}; }
  const std::vector<Batch>& Batches() const { return batches_; }

  Color background = kBlack;
  /// On the display, for whatever picks a picture by its size there.
  float pixelsPerCanvasUnit = 1;
  /// Applies to what is added next. It is the camera's while a `Renderer` draws, and the default for the screen's UI.
  View view;
  /// On the canvas; applies to what is added next. Whoever narrows it puts it back.
  Rect clip = kCanvas;

 private:
  /// Joins them to the last batch or a new one, and gives the `count` points to fill in.
  Point* Append(int page, Blend blend, std::size_t count, std::span<const int> indices);
  /// From the bottom left, counter-clockwise.
  void AddPicture(const Sprite& sprite, const Vec2 (&corners)[4], Color color, Blend blend);

  /// These two only grow, so that adding does not first have to blank the memory.
  std::vector<Point> points_;
  std::vector<int> indices_;
  std::size_t pointCount_ = 0, indexCount_ = 0;
  std::vector<Batch> batches_;
};

/// A texel of solid white on an atlas page, for plain shapes that batch with the page's sprites.
Vec2 WhiteTexel(int page);
