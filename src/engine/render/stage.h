#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/name.h"
#include "engine/base/rect.h"
#include "engine/base/service.h"
#include "engine/render/renderer.h"

class Camera;
class DrawList;
class Light;

/// Knows the running renderers, lights and cameras, and puts them in order.
class Stage {
 public:
  Stage();
  static Stage& Current() { return Service<Stage>(); }

  /// Replaces the list's contents with the whole picture: the world, and over it the screen's UI.
  void Draw(DrawList& list);

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  /// The renderer in that slot has to be asked for its bounds again.
  void MarkChanged(int slot) { stale_[slot] = true; }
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
    Renderer* renderer = nullptr;
  };

  /// Fills the queue with the visible renderers that meet `area`, back to front.
  void Collect(const Rect& area);
  void Sort();
  /// Gives the queued renderers the slots that they hold, in the queue's order, so that the next frame's walk meets
  /// them nearly sorted.
  void Reslot();
  void Place(Renderer& renderer, int slot, const DrawnArea& bounds);
  void DrawWorld(DrawList& list);

  std::vector<Layer> layers_;
  // These three are side by side by slot. Culling asks for the bounds only of a renderer that has changed or whose node
  // has moved since, and otherwise tests those that it kept.
  std::vector<Renderer*> renderers_;
  std::vector<DrawnArea> bounds_;
  std::vector<std::uint8_t> stale_;
  std::vector<Entry> queue_;
  /// The slots of the queued renderers, rising, and their bounds in the queue's order.
  std::vector<int> queuedSlots_;
  std::vector<DrawnArea> queuedBounds_;
  std::uint32_t nextSerial_ = 0;
};
