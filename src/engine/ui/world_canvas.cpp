#include "engine/ui/world_canvas.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/brush.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

WorldCanvas::WorldCanvas() {
  static const Name kLayer = "Labels";
  sortingLayer = kLayer;
  looseBounds_ = true;
}

std::span<const WorldCanvas::Part> WorldCanvas::Parts() const {
  const auto same = [](const Part& part) { return part.node->Shape() == part.shape; };
  if (!parts_.empty() && std::ranges::all_of(parts_, same)) return parts_;
  found_.clear();
  firstGraphic_ = nullptr;
  firstFound_ = true;
  Find(node);
  area_ = found_.front().box ? Rect{} : AreaOf(node);
  if (found_.size() > kPartsWithin) return parts_ = found_;
  std::ranges::copy(found_, within_.begin());
  return parts_ = std::span(within_).first(found_.size());
}

void WorldCanvas::Find(const Node* at) const {
  const int index = Count(found_);
  const Graphic* graphic = at->Get<Graphic>();
  found_.push_back({at, at->Get<FadeGroup>(), graphic, at->Get<Box>(), at->Shape()});
  if (firstFound_ && !firstGraphic_) firstGraphic_ = graphic;
  for (const Node* child : at->Children()) {
    if (!child->Get<Canvas>() && !child->Get<WorldCanvas>()) {
      Find(child);
    } else if (!firstGraphic_) {
      // The search for the first graphic goes into that branch too.
      firstFound_ = false;
    }
  }
  found_[index].end = Count(found_);
}

void WorldCanvas::PaintPart(int index, Brush& brush) const {
  const Part& part = parts_[index];
  if (part.group) brush.tint.a *= Clamp01(part.group->alpha);
  const Vec2 scale = part.node->WorldScale();
  if (brush.tint.a <= 0 || scale.x == 0 || scale.y == 0) return;
  if (part.graphic && part.graphic->Enabled() && part.graphic->color.a > 0) part.graphic->Paint(brush);
  for (int child = index + 1; child < part.end; child = parts_[child].end) {
    const Part& below = parts_[child];
    if (!below.node->ActiveInScene()) continue;
    Brush next{.list = brush.list,
               .node = below.node,
               .area = below.box ? below.box->AreaIn(brush.area) : brush.area,
               .tint = brush.tint,
               .lit = brush.lit};
    PaintPart(child, next);
  }
}

void WorldCanvas::Draw(DrawList& list) const {
  const Part& root = Parts().front();
  Brush brush{.list = list, .node = node, .area = root.box ? root.box->Area() : area_};
  PaintPart(0, brush);
}

bool WorldCanvas::Near(const Rect& /*area*/) const {
  // As the walk down the canvas tints it: a group faded to nothing stops the walk at once.
  const FadeGroup* group = Parts().front().group;
  return !group || !(Clamp01(group->alpha) <= 0);
}

int WorldCanvas::Page() const {
  Parts();
  const Graphic* first = firstFound_ ? firstGraphic_ : node->GetInChildren<Graphic>();
  return first ? first->Page() : -1;
}

REGISTER_CLASS(WorldCanvas);
