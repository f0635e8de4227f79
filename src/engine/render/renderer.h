#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/name.h"
#include "engine/base/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

class DrawList;
class Stage;

/// Where a renderer may draw: within `margin` of `core`. The margin grows the area that is tested rather than the core,
/// so that a renderer at a point is tested as the point in the grown view.
struct DrawnArea {
  Rect core = kNowhere;
  float margin = 0;

  bool Meets(const Rect& area) const { return area.Grown(margin).Meets(core); }
};

/// Something that is drawn in the world while it runs. An override of `OnEnable` or `OnDisable` calls its base.
class Renderer : public Component {
 public:
  Renderer();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Adds its triangles, in world units. Must change nothing that the game can see.
  virtual void Draw(DrawList& list) const = 0;
  /// The part of the world in which any of it may lie; where that misses the view it is neither sorted nor drawn. The
  /// stage asks again only once the node has moved or after `Changed`, so an override that reads more than the node's
  /// place, turn and scale calls `Changed` whenever any of that changes.
  virtual DrawnArea Bounds() const { return {kEverywhere}; }
  /// Set by a renderer whose bounds are its node's position grown by this much times the node's scale, so that
  /// `AroundNode` gives them; the stage then finds them again itself when the node alone has moved. Like the bounds,
  /// it may change only with `Changed`.
  virtual std::optional<Vec2> NodeReach() const { return std::nullopt; }
  /// The bounds for a `NodeReach`.
  static DrawnArea AroundNode(const Node& node, Vec2 reach) {
    const Vec2 extent = reach * glm::abs(node.WorldScale());
    return {Rect::Around(node.Position(), kZero), extent.x + extent.y};
  }
  /// Asked only of a renderer with `looseBounds_`, and only once its bounds meet `area`: whether any of it may lie
  /// there.
  virtual bool Near(const Rect& /*area*/) const { return true; }
  /// Whether any of it may lie in that part of the world.
  bool Touches(const Rect& area) const { return Bounds().Meets(area) && (!looseBounds_ || Near(area)); }
  /// Whether it paints over all of that part of the world, so that nothing behind it shows.
  virtual bool Covers(const Rect& /*area*/) const { return false; }
  /// The page that it mostly draws from, or -1. Equals in the order are grouped by it, to share a batch.
  virtual int Page() const { return -1; }
  /// Has the processor fetch what drawing reads past the renderer and its node, as the nodes and graphics of a branch.
  /// The stage asks a few renderers ahead of drawing them, once it has fetched the renderer itself, if `hasParts_`.
  virtual void PrefetchParts() const {}

  /// Different for every renderer that has been enabled since the engine started, and new at each enabling.
  std::uint32_t Serial() const { return serial_; }

  /// One of `sortingLayers` in content/engine.yaml; by default its `actorLayer`.
  Name sortingLayer;
  /// Higher is in front: within the layer, or in a layer that is sorted by y, among those at one height.
  int order = 0;
  /// In a layer that is sorted by y, the node whose height counts in place of its own: a part stays with its body.
  Node* sortWith = nullptr;
  bool visible = true;

 protected:
  /// Its bounds have to be found again before it is next drawn.
  void Changed();

  /// Its bounds take in much where none of it lies, so `Near` has the last word.
  bool looseBounds_ = false;
  /// It overrides `PrefetchParts`.
  bool hasParts_ = false;
  /// It does not override `Bounds` and may draw anywhere, whatever its node does, so it is never asked for them again.
  bool boundless_ = false;

 private:
  friend class Stage;

  Stage* stage_ = nullptr;
  int slot_ = -1;
  std::uint32_t serial_ = 0;
  /// The place of `sortingLayer` among the layers, found again only when it changes.
  Name resolvedLayer_;
  int layer_ = 0;
};
