#pragma once

#include <cstdint>

#include "engine/base/name.h"
#include "engine/base/rect.h"
#include "engine/scene/component.h"

class DrawList;

/// Something that is drawn in the world while it runs. An override of `OnEnable` or `OnDisable` calls its base.
class Renderer : public Component {
 public:
  Renderer();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Adds its triangles, in world units. Must change nothing that the game can see.
  virtual void Draw(DrawList& list) const = 0;
  /// Whether any of it may lie in that part of the world; if not, it is neither sorted nor drawn.
  virtual bool Touches(const Rect& /*area*/) const { return true; }
  /// Whether it paints over all of that part of the world, so that nothing behind it shows.
  virtual bool Covers(const Rect& /*area*/) const { return false; }
  /// The page that it mostly draws from, or -1. Equals in the order are grouped by it, to share a batch.
  virtual int Page() const { return -1; }

  /// Different for every renderer that has been enabled since the engine started, and new at each enabling.
  std::uint32_t Serial() const { return serial_; }

  /// One of `sortingLayers` in content/engine.yaml; by default its `actorLayer`.
  Name sortingLayer;
  /// Higher is in front: within the layer, or in a layer that is sorted by y, among those at one height.
  int order = 0;
  /// In a layer that is sorted by y, the node whose height counts in place of its own: a part stays with its body.
  Node* sortWith = nullptr;
  bool visible = true;

 private:
  friend class Stage;

  int slot_ = -1;
  std::uint32_t serial_ = 0;
  /// The place of `sortingLayer` among the layers, found again only when it changes.
  Name resolvedLayer_;
  int layer_ = 0;
};
