/*
 * Finds the frontmost node that stops the pointer at a canvas point, searching in the reverse of
 * the drawing order: front canvases first, later siblings before earlier ones, children before
 * their parent. `ReachablePointOf` uses the same search to find a point where a node can really be
 * hit.
 */
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace {

Node* HitInBranch(Node* node, const Rect& area, Vec2 point) {
  const FadeGroup* group = node->Get<FadeGroup>();
  if ((group && !group->blocks) || node->WorldScale().x == 0 || node->WorldScale().y == 0) return nullptr;
  const bool inside = area.Contains(node->World().ToLocal(point));
  // Without a `Clipper` the search goes on, as children may reach outside their parent's area.
  if (!inside && node->Get<Clipper>()) return nullptr;
  for (int i = node->ChildCount(); i-- > 0;) {
    Node* child = node->Children()[i];
    // A nested canvas is in `Canvas::All` while it is enabled, and is searched there at its own
    // order.
    if (!child->ActiveInScene() || child->Get<Canvas>()) continue;
    if (Node* hit = HitInBranch(child, AreaOf(child, area), point)) return hit;
  }
  const Graphic* graphic = inside ? node->Get<Graphic>() : nullptr;
  return graphic && graphic->Enabled() && graphic->blocks ? node : nullptr;
}

}  // namespace

Node* UiNodeAt(Vec2 point) {
  if (!kCanvas.Contains(point)) return nullptr;
  const std::vector<Canvas*>& canvases = Canvas::All();
  for (int i = Count(canvases); i-- > 0;) {
    Node* root = canvases[i]->node;
    if (Node* hit = HitInBranch(root, AreaOf(root), point)) return hit;
  }
  return nullptr;
}

Vec2 CanvasPointOf(const Node* node) { return node->World().ToWorld(AreaOf(node).Centre()); }

std::optional<Vec2> ReachablePointOf(const Node* node) {
  static constexpr Vec2 kTries[] = {{0.5f, 0.5f}, {0.5f, 0.85f}, {0.5f, 0.15f}, {0.1f, 0.5f}, {0.9f, 0.5f}};
  if (!Alive(node) || !node->ActiveInScene()) return std::nullopt;
  const Rect area = AreaOf(node);
  for (Vec2 share : kTries) {
    const Vec2 point = node->World().ToWorld(area.min + area.Size() * share);
    const Node* hit = UiNodeAt(point);
    // A hit on a descendant counts too, such as an image below a button's node.
    if (hit && (hit == node || hit->IsUnder(node))) return point;
  }
  return std::nullopt;
}
