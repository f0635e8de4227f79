#include "engine/ui/brush.h"

#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/parts.h"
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

/// Paints the brush's node, whose parts are `parts`, and its branch. It tints the brush as the node's group and look
/// ask, so the caller makes one for each branch: copying a brush whose fields were just written would read them back
/// whole before the writes had reached memory.
void PaintBranch(Brush& brush, const UiParts& parts);

void PaintNodeAndChildren(const Brush& brush, const Graphic* graphic) {
  if (graphic && graphic->Enabled() && graphic->color.a > 0) graphic->Paint(brush);
  for (const Node* child : brush.node->Children()) {
    if (!child->ActiveInScene()) continue;
    const UiParts parts = PartsOf(child);
    if (parts.canvas || (parts.renderer && child->Get<WorldCanvas>())) continue;
    // What `AreaOf` gives for a node that is no canvas.
    Brush below{.list = brush.list,
                .node = child,
                .area = parts.box ? parts.box->AreaIn(brush.area) : brush.area,
                .tint = brush.tint,
                .lit = brush.lit,
                .onScreen = brush.onScreen};
    PaintBranch(below, parts);
  }
}

void PaintBranch(Brush& brush, const UiParts& parts) {
  const Node* node = brush.node;
  if (parts.group) brush.tint.a *= Clamp01(parts.group->alpha);
  if (brush.tint.a <= 0 || node->WorldScale().x == 0 || node->WorldScale().y == 0) return;
  if (!brush.onScreen) return PaintNodeAndChildren(brush, parts.graphic);

  DrawList& list = brush.list;
  const Rect clip = list.clip;
  const View view = list.view;
  if (parts.clipper) list.clip = clip.Intersection(BoundsOf(node, brush.area));
  if (!list.clip.Empty()) {
    if (parts.control) ApplyLook(parts.control->CurrentLook(), brush);
    if (parts.renderer) PaintWorldThing(*parts.renderer, brush);
    PaintNodeAndChildren(brush, parts.graphic);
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
  PaintBranch(brush, PartsOf(root));
}

void DrawScreenUi(DrawList& list) {
  for (const Canvas* canvas : Canvas::All()) PaintCanvas(list, canvas->node, true);
}
