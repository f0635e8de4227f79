#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/name.h"
#include "engine/base/rect.h"
#include "engine/base/service.h"

class Camera;
class DrawList;
class Light;
class Renderer;

/// Knows the running renderers, lights and cameras, and puts them in order.
class Stage {
 public:
  Stage();
  static Stage& Current() { return Service<Stage>(); }

  /// Replaces the list's contents with the whole picture: the world, and over it the screen's UI.
  void Draw(DrawList& list);

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  /// The place of a sorting layer from the back, or -1 if there is no such layer.
  int LayerIndex(Name layer) const;

  /// In the order in which they were enabled.
  std::vector<Light*> lights;
  std::vector<Camera*> cameras;

 private:
  struct Layer {
    Name name;
    bool sortedByY = false;
    bool lit = false;
  };

  struct Entry {
    std::uint64_t key = 0;
    std::uint32_t serial = 0;
    int layer = 0;
    const Renderer* renderer = nullptr;
  };

  void Collect(const Rect& area);
  void DrawWorld(DrawList& list);

  std::vector<Layer> layers_;
  std::vector<Renderer*> renderers_;
  std::vector<Entry> queue_;
  std::uint32_t nextSerial_ = 0;
};
