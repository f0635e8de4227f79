#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

/// What a walk down the interface hands to each graphic.
struct Brush {
  DrawList& list;
  const Node* node = nullptr;
  /// In the node's own space.
  Rect area;
  /// From the fade groups and controls above.
  Color tint;
  /// Under a hovered control.
  bool lit = false;
  bool onScreen = false;

  /// Whether any of that part of the node's own space can be seen.
  bool Shows(const Rect& part) const;
  /// `texels.min` is the texel at the bottom left of `part`.
  void Quad(int page, const Rect& part, const Rect& texels, Color color, Blend blend = Blend::Normal) const;
  /// Many, each in its own colour times the tint.
  void Quads(std::span<const DrawList::Upright> quads) const { list.AddQuads(quads, node->World(), tint); }
};

/// What a graphic added to the screen's list the last time, and what that followed from, to the bit: while those stay
/// the same, it is added again as it was instead of being worked out. A still interface is mostly such graphics.
template <std::size_t kWords>
class Repeat {
 public:
  /// Written in by `Add`, in any order that is the same each time.
  class Makings {
   public:
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(std::uint32_t value) {
      assert(size_ < kWords);
      words_[size_++] = value;
    }
    void Add(const void* pointer) {
      const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
      Add(static_cast<std::uint32_t>(bits));
      Add(static_cast<std::uint32_t>(bits >> 32));
    }
    void Add(Vec2 value) { Add(value.x), Add(value.y); }
    void Add(const Rect& value) { Add(value.min), Add(value.max); }
    void Add(const Color& value) { Add(value.r), Add(value.g), Add(value.b), Add(value.a); }
    void Add(const Transform& at) { Add(at.position), Add(at.scale), Add(at.rotation), Add(at.right); }
    void Add(const View& view) { Add(view.scale), Add(view.offset); }
    /// Of the brush and the list as they stand: all that the walk hands down.
    void AddBrush(const Brush& brush) {
      Add(brush.node->World()), Add(brush.area), Add(brush.tint), Add(std::uint32_t{brush.lit});
      Add(brush.list.view), Add(brush.list.clip), Add(brush.list.pixelsPerCanvasUnit);
    }
    bool operator==(const Makings& other) const = default;

   private:
    static_assert(kWords >= 1);
    std::array<std::uint32_t, kWords> words_{};
    std::size_t size_ = 0;
  };

  /// Adds what was kept, if it followed from the same `makings`, or else has `paint` add it to `list` and keeps that.
  template <class Paint>
  void Add(DrawList& list, const Makings& makings, Paint&& paint) {
    if (kept_ && makings == makings_) return list.AddAgain(added_);
    const DrawList::Mark mark = list.Here();
    paint();
    kept_ = list.Keep(mark, added_);
    makings_ = makings;
  }

 private:
  Makings makings_;
  DrawList::Added added_;
  bool kept_ = false;
};

class Box;
class Control;
class FadeGroup;
class Graphic;
class Renderer;

/// A canvas's branch as its walk meets it, with what the walk asks of each node: found once, and again after a node of
/// it changed its components or children, which the root's `Shape` tells. Hundreds of labels and a whole interface are
/// walked each frame, and finding those parts anew each time costs more than drawing most of them.
class Branch {
 public:
  /// Draws the root and its active descendants, apart from those on canvases of their own.
  void Paint(DrawList& list, const Node* root, bool onScreen) const;
  /// The fade group on the root.
  const FadeGroup* RootGroup(const Node* root) const;
  /// The page that the first graphic on the root or below it, canvases of their own included, mostly draws from, or -1.
  /// A text's is the letters' page, which is known without reading the text.
  int FirstPage(const Node* root) const;
  /// Has the processor fetch the nodes and graphics that drawing a label reads, once the branch's parts were found.
  void Prefetch() const;

 private:
  struct Part {
    const Node* node = nullptr;
    const FadeGroup* group = nullptr;
    const Graphic* graphic = nullptr;
    const Box* box = nullptr;
    const Control* control = nullptr;
    const Renderer* renderer = nullptr;
    /// Past the last of its branch in `parts_`.
    int end = 0;
    bool clips = false;
  };

  /// Finds the parts anew if the root's shape changed since they were found.
  void Refresh(const Node* root) const;
  void Find(const Node* at) const;
  void PaintPart(int index, Brush& brush) const;
  void PaintNodeAndChildren(int index, const Brush& brush) const;

  /// A label's few parts are kept here, beside what culling has just read of its canvas, and a larger branch's in
  /// `found_`.
  static constexpr std::size_t kPartsWithin = 2;
  mutable std::array<Part, kPartsWithin> within_;
  mutable std::vector<Part> found_;
  mutable std::span<const Part> parts_;
  /// `AreaOf` the root while it has no `Box`, which then stays as it is.
  mutable Rect rootArea_;
  /// The root's `Shape` when the parts were found.
  mutable std::uint32_t shape_ = 0;
  /// The first graphic, found on the way if no branch was left out before it.
  mutable const Graphic* firstGraphic_ = nullptr;
  mutable bool firstFound_ = false;
  /// It is a text.
  mutable bool firstLetters_ = false;
};
