/*
 * Paints a branch of the interface into a draw list. `Branch` flattens the nodes into an array of
 * parts, with the components that painting needs, and rebuilds it only when the root's shape
 * changes. `PaintPart` and `PaintNodeAndChildren` then call each other down that array. Area, tint
 * and highlight travel in a `Brush` made anew for each child, while clip and view belong to the
 * shared list and must be put back after each branch.
 */
#include "engine/ui/brush.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_ui.h"
#include "engine/ui/text.h"
#include "engine/ui/world_canvas.h"

namespace {

constexpr Color kPressedTint{0.8f, 0.8f, 0.85f, 1};
constexpr Color kDimmedTint{0.5f, 0.48f, 0.56f, 1};
constexpr float kPressDepth = 3;

// The tint and `lit` pass on to the children through the brush. The press shifts the list's own
// view, which `PaintPart` restores.
void ApplyLook(Control::Look look, Brush& brush) {
  brush.lit = look == Control::Look::Hovered;
  if (look == Control::Look::Dimmed) brush.tint = brush.tint * kDimmedTint;
  if (look != Control::Look::Pressed) return;
  brush.tint = brush.tint * kPressedTint;
  brush.list.view.offset.y -= kPressDepth;
}

void PaintWorldThing(const Renderer& thing, const Brush& brush) {
  if (!thing.Running() || !thing.visible || !thing.Touches(brush.list.Visible())) return;
  // The renderer knows nothing of the brush, so the points that it adds from here on are faded
  // afterwards. All four channels are scaled, not only alpha: at a tint alpha of 0.5, 200 becomes
  // 100.
  const std::size_t first = brush.list.Points().size();
  thing.Draw(brush.list);
  for (DrawList::Point& point : brush.list.PointsFrom(first)) {
    for (std::uint8_t* channel : {&point.r, &point.g, &point.b, &point.a}) *channel = Cut(*channel * brush.tint.a);
  }
}

}  // namespace

bool Brush::Shows(const Rect& part) const { return BoundsOf(node, part).Overlaps(list.Visible()); }

void Brush::Quad(int page, const Rect& part, const Rect& texels, Color color, Blend blend) const {
  // Each corner is transformed by itself, so the quad turns with the node. The texel corners must
  // keep the same order.
  const Transform& at = node->World();
  list.AddQuad(page,
               {at.ToWorld(part.min), at.ToWorld({part.max.x, part.min.y}), at.ToWorld(part.max),
                at.ToWorld({part.min.x, part.max.y})},
               {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}}, color, blend);
}

void Branch::Refresh(const Node* root) const {
  if (!parts_.empty() && root->Shape() == shape_) return;
  shape_ = root->Shape();
  found_.clear();
  firstGraphic_ = nullptr;
  firstFound_ = true;
  Find(root);
  firstLetters_ = dynamic_cast<const Text*>(firstGraphic_) != nullptr;
  // Looked up only for a root without a `Box`, and kept until the shape changes. `Paint` asks a
  // root's `Box` for its area each time.
  rootArea_ = found_.front().box ? Rect{} : AreaOf(root);
  // `parts_` is only a view. A large branch is read straight from `found_`, and a small one from
  // its copy in `within_`.
  if (found_.size() > kPartsWithin) {
    parts_ = found_;
    return;
  }
  std::ranges::copy(found_, within_.begin());
  parts_ = std::span(within_).first(found_.size());
}

void Branch::Find(const Node* at) const {
  // An index, because the recursion grows `found_` and may move its elements.
  const int index = Count(found_);
  const Graphic* graphic = at->Get<Graphic>();
  found_.push_back({.node = at,
                    .group = at->Get<FadeGroup>(),
                    .graphic = graphic,
                    .box = at->Get<Box>(),
                    .control = at->Get<Control>(),
                    .renderer = at->Get<Renderer>(),
                    .clips = at->Get<Clipper>() != nullptr});
  if (firstFound_ && !firstGraphic_) firstGraphic_ = graphic;
  for (const Node* child : at->Children()) {
    if (!child->Get<Canvas>() && !child->Get<WorldCanvas>()) {
      Find(child);
    } else if (!firstGraphic_) {
      // The search for the first graphic goes into that branch too.
      firstFound_ = false;
    }
  }
  // Parents come before their children, and `end` is one past the last descendant. A root with two
  // leaves has the ends 3, 2 and 3.
  found_[index].end = Count(found_);
}

// A fade group tints its branch, and one faded to nothing, or a node scaled to nothing, ends the walk there.
void Branch::PaintPart(int index, Brush& brush) const {
  const Part& part = parts_[index];
  // `tint.a` multiplies down the branch, so nested groups at 0.5 each leave 0.25.
  if (part.group) brush.tint.a *= Clamp01(part.group->alpha);
  const Vec2 scale = part.node->WorldScale();
  if (brush.tint.a <= 0 || scale.x == 0 || scale.y == 0) return;
  // Off screen, clips, control looks and world renderers are passed over, and only the graphics
  // are painted.
  if (!brush.onScreen) return PaintNodeAndChildren(index, brush);

  DrawList& list = brush.list;
  const Rect clip = list.clip;
  const View view = list.view;
  // Intersecting means that a nested clipper can only narrow the clip. When nothing is left of it,
  // the whole branch is skipped.
  if (part.clips) list.clip = clip.Intersection(BoundsOf(part.node, brush.area));
  if (!list.clip.Empty()) {
    // Comes before any drawing, so that the look covers the node's renderer, its graphic and its
    // children.
    if (part.control) ApplyLook(part.control->CurrentLook(), brush);
    if (part.renderer) PaintWorldThing(*part.renderer, brush);
    PaintNodeAndChildren(index, brush);
  }
  list.clip = clip;
  list.view = view;
}

void Branch::PaintNodeAndChildren(int index, const Brush& brush) const {
  const Part& part = parts_[index];
  // Painted before the children, which therefore come later in the list. A disabled or fully
  // transparent graphic does not hold them back.
  if (part.graphic && part.graphic->Enabled() && part.graphic->color.a > 0) part.graphic->Paint(brush);
  // Stepping to `end` jumps over a child's whole branch to its next sibling.
  for (int child = index + 1; child < part.end; child = parts_[child].end) {
    const Part& below = parts_[child];
    // `Find` records inactive nodes too, so activity is checked at each paint.
    if (!below.node->ActiveInScene()) continue;
    Brush next{.list = brush.list,
               .node = below.node,
               .area = below.box ? below.box->AreaIn(brush.area) : brush.area,
               .tint = brush.tint,
               .lit = brush.lit,
               .onScreen = brush.onScreen};
    PaintPart(child, next);
  }
}

void Branch::Paint(DrawList& list, const Node* root, bool onScreen) const {
  Refresh(root);
  const Box* box = parts_.front().box;
  Brush brush{.list = list, .node = root, .area = box ? box->Area() : rootArea_, .onScreen = onScreen};
  PaintPart(0, brush);
}

const FadeGroup* Branch::RootGroup(const Node* root) const {
  Refresh(root);
  return parts_.front().group;
}

int Branch::FirstPage(const Node* root) const {
  Refresh(root);
  if (firstFound_ && firstLetters_) return Text::LettersPage();
  // When a nested canvas came before any graphic, the first one may lie in a branch that is not
  // recorded here, so it is searched for each time.
  const Graphic* first = firstFound_ ? firstGraphic_ : root->GetInChildren<Graphic>();
  return first ? first->Page() : -1;
}

void Branch::Prefetch() const {
  // A text reads this much of itself when it is drawn: all but what it keeps for the screen.
  constexpr int kGraphicBytes = 336;
  // Does not refresh, so before the first paint there are no parts and nothing happens. At most
  // `kPartsWithin` parts are fetched, however large the branch.
  for (const Part& part : parts_.first(std::min(parts_.size(), kPartsWithin))) {
    part.node->PrefetchForRead();
    const char* graphic = reinterpret_cast<const char*>(part.graphic);
    for (int line = 0; graphic && line < kGraphicBytes; line += kCacheLine) __builtin_prefetch(graphic + line);
  }
}

void DrawScreenUi(DrawList& list) {
  for (const Canvas* canvas : Canvas::All()) canvas->Paint(list);
}
