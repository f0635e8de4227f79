#include "engine/ui/brush.h"

#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_ui.h"
#include "engine/ui/world_canvas.h"

namespace {

constexpr Color kPressedTint{0.8f, 0.8f, 0.85f, 1};
constexpr Color kDimmedTint{0.5f, 0.48f, 0.56f, 1};
constexpr float kPressDepth = 3;

void ApplyLook(Control::Look look, Brush& brush) {
  brush.lit = look == Control::Look::Hovered;
  if (look == Control::Look::Dimmed) brush.tint = brush.tint * kDimmedTint;
  if (look != Control::Look::Pressed) return;
  brush.tint = brush.tint * kPressedTint;
  brush.list.view.offset.y -= kPressDepth;
}

void PaintWorldThing(const Renderer& thing, const Brush& brush) {
  if (!thing.Running() || !thing.visible || !thing.Touches(brush.list.Visible())) return;
  const std::size_t first = brush.list.Points().size();
  thing.Draw(brush.list);
  for (DrawList::Point& point : brush.list.PointsFrom(first)) {
    for (std::uint8_t* channel : {&point.r, &point.g, &point.b, &point.a}) *channel = Cut(*channel * brush.tint.a);
  }
}

/// Paints the brush's node and its branch. It tints the brush as the node's group and look ask, so the caller makes
/// one for each branch: copying a brush whose fields were just written would read them back whole before the writes
/// had reached memory.
void PaintBranch(Brush& brush);

void PaintNodeAndChildren(const Brush& brush) {
  const Graphic* graphic = brush.node->Get<Graphic>();
  if (graphic && graphic->Enabled() && graphic->color.a > 0) graphic->Paint(brush);
  for (const Node* child : brush.node->Children()) {
    if (!child->ActiveInScene() || child->Get<Canvas>() || child->Get<WorldCanvas>()) continue;
    // What `AreaOf` gives for a node that is no canvas.
    const Box* box = child->Get<Box>();
    Brush below{.list = brush.list,
                .node = child,
                .area = box ? box->AreaIn(brush.area) : brush.area,
                .tint = brush.tint,
                .lit = brush.lit,
                .onScreen = brush.onScreen};
    PaintBranch(below);
  }
}

void PaintBranch(Brush& brush) {
  const Node* node = brush.node;
  if (const FadeGroup* group = node->Get<FadeGroup>()) brush.tint.a *= Clamp01(group->alpha);
  if (brush.tint.a <= 0 || node->WorldScale().x == 0 || node->WorldScale().y == 0) return;
  if (!brush.onScreen) return PaintNodeAndChildren(brush);

  DrawList& list = brush.list;
  const Rect clip = list.clip;
  const View view = list.view;
  if (node->Get<Clipper>()) list.clip = clip.Intersection(BoundsOf(node, brush.area));
  if (!list.clip.Empty()) {
    if (const Control* control = node->Get<Control>()) ApplyLook(control->CurrentLook(), brush);
    if (const Renderer* thing = node->Get<Renderer>()) PaintWorldThing(*thing, brush);
    PaintNodeAndChildren(brush);
  }
  list.clip = clip;
  list.view = view;
}

}  // namespace

bool Brush::Shows(const Rect& part) const { return BoundsOf(node, part).Overlaps(list.Visible()); }

void Brush::Quad(int page, const Rect& part, const Rect& texels, Color color, Blend blend) const {
  const Transform& at = node->World();
  list.AddQuad(page,
               {at.ToWorld(part.min), at.ToWorld({part.max.x, part.min.y}), at.ToWorld(part.max),
                at.ToWorld({part.min.x, part.max.y})},
               {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}}, color, blend);
}

void PaintCanvas(DrawList& list, const Node* root, bool onScreen) {
  Brush brush{.list = list, .node = root, .area = AreaOf(root), .onScreen = onScreen};
  PaintBranch(brush);
}

void DrawScreenUi(DrawList& list) {
  for (const Canvas* canvas : Canvas::All()) PaintCanvas(list, canvas->node, true);
}
