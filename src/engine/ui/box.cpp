/*
 * Works out the areas of interface nodes and keeps anchored nodes in place when an area changes.
 * Areas are not stored but derived on demand, going up through the parents as far as needed. A
 * node's position is stored, however, so a resize must pass down the branch in `Reflow`, which
 * compares old and new areas and shifts each anchored child.
 */
#include "engine/ui/box.h"

#include "engine/assets/fields.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/world_canvas.h"

void Read(const FieldValue& value, Insets& field) {
  if (value.data.items.size() == 4) {
    std::array<float, 4> sides{};
    Read(value, sides);
    field = {sides[0], sides[1], sides[2], sides[3]};
  } else {
    Vec2 both = kZero;
    Read(value, both);
    field = {both.x, both.y, both.x, both.y};
  }
}

void Box::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(size, anchor, stretch, margin);
  // Must stand between the two reads: the anchor just loaded becomes the default that content may
  // override.
  pivot = anchor;
  FIELDS(pivot);
  // Settled while loading, so that the tree is in place for every `OnCreate`, its inactive branches included.
  size *= kOne - MaskOf(stretch);
  // Takes the loaded position as an offset from the anchor, which depends on the stretch, margin
  // and pivot read above.
  SetOffset(node->LocalPosition());
}

void Box::OnEnable() { InvalidateLayout(); }
void Box::OnDisable() { InvalidateLayout(); }

void Box::InvalidateLayout() const {
  if (Layout* layout = node->Parent() ? node->Parent()->Get<Layout>() : nullptr) layout->Invalidate();
}

// Without a stretch the parent's area has no effect, so the walk up is saved.
Rect Box::Area() const { return AreaIn(stretch == Axes::None ? Rect{} : AreaOf(node->Parent())); }

Vec2 Box::AnchorIn(const Rect& parent) const {
  const Rect room = Inside(parent, margin);
  // A stretched axis uses the pivot's share in place of the anchor's, so the box covers the room.
  // In a room from 0 to 100 with a centred pivot, the node sits at 50 and its area runs from -50
  // to 50.
  const Vec2 share = ShareOf(anchor) + (ShareOf(pivot) - ShareOf(anchor)) * MaskOf(stretch);
  return room.min + room.Size() * share;
}

Vec2 Box::Size() const { return Area().Size(); }

void Box::SetSize(Vec2 value) {
  const Rect before = Area();
  if (value == before.Size()) return;
  // On a stretched axis only the difference is kept: 180 wide in a room of 200 is stored as -20.
  size = value - Inside(AreaOf(node->Parent()), margin).Size() * MaskOf(stretch);
  Reflow(node, before);
}

Vec2 Box::Offset() const { return node->LocalPosition() - AnchorIn(AreaOf(node->Parent())); }
void Box::SetOffset(Vec2 offset) { node->SetLocalPosition(AnchorIn(AreaOf(node->Parent())) + offset); }

void Box::Reflow(Node* node, const Rect& before) {
  const Rect after = AreaOf(node);
  // An unchanged area ends the walk, as nothing below can have changed through it.
  if (after == before) return;
  for (Node* child : node->Children()) {
    if (const Box* box = child->Get<Box>()) {
      // Shifts by as much as the anchor moved, which keeps the child's offset.
      child->SetLocalPosition(child->LocalPosition() + box->AnchorIn(after) - box->AnchorIn(before));
    }
    Reflow(child, AreaOf(child, before));
  }
  if (const Box* box = node->Get<Box>()) box->InvalidateLayout();
  for (ResizeListener* listener : node->GetAll<ResizeListener>()) listener->OnResized();
}

Rect AreaOf(const Node* node) {
  if (!node) return {};
  if (const Box* box = node->Get<Box>()) return box->Area();
  // A canvas's area does not depend on its parent's, which is then not worked out.
  if (node->Get<Canvas>()) return Rect::Around(kZero, kCanvasSize / 2.f);
  return node->Get<WorldCanvas>() ? Rect{} : AreaOf(node->Parent());
}

Rect AreaOf(const Node* node, const Rect& parentArea) {
  if (const Box* box = node->Get<Box>()) return box->AreaIn(parentArea);
  if (node->Get<Canvas>()) return Rect::Around(kZero, kCanvasSize / 2.f);
  return node->Get<WorldCanvas>() ? Rect{} : parentArea;
}

REGISTER_CLASS(Box);
