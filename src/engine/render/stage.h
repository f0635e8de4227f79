#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/name.h"
#include "engine/base/rect.h"
#include "engine/base/service.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

class Camera;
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
  void MarkChanged(int slot) { slots_[slot].stale = true; }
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
    /// The renderer's when it was queued, which `Reslot` reads without going to the renderer.
    int slot = 0;
    Renderer* renderer = nullptr;
  };

  /// Fills the queue with the visible renderers that meet `area`, back to front.
  void Collect(const Rect& area);
  void Sort();
  /// Gives the queued renderers the slots that they hold, in the queue's order, so that the next frame's walk meets
  /// them nearly sorted.
  void Reslot();
  struct Slot;
  void Place(const Slot& kept, int slot);
  /// Has the processor fetch what culling reads of that renderer and its node.
  static void Prefetch(const Slot& ahead);
  /// Finds the bounds again, asking the renderer only if it changed or they do not follow from its node.
  static void Refresh(Slot& kept, std::uint32_t moves);
  /// Has the processor fetch what drawing reads first of that renderer and its node.
  static void PrefetchForDraw(const Entry& ahead);
  /// Has it fetch what it reaches through its own pointers, if it has such parts.
  static void PrefetchParts(const Renderer& ahead);
  void DrawWorld(DrawList& list);

  /// What culling reads of a renderer, kept in one flat array so that the walk touches a renderer itself only when it
  /// has to ask for its bounds again (it changed, or its node moved since) or when those bounds meet the view.
  struct Slot {
    Renderer* renderer = nullptr;
    /// The renderer's, which never changes.
    const Node* node = nullptr;
    DrawnArea bounds;
    /// The node's count of moves when the bounds were found.
    std::uint32_t moves = 0;
    bool stale = true;
    /// How the bounds are found: by asking the renderer, from the node alone by `reach` (the renderer's `NodeReach`),
    /// or from nothing, being everywhere.
    enum class Found : std::uint8_t { kAsked, kFromNode, kEverywhere };
    Found found = Found::kAsked;
    Vec2 reach = kZero;
  };

  std::vector<Layer> layers_;
  std::vector<Slot> slots_;
  std::vector<Entry> queue_;
  /// The slots of the queued renderers, rising.
  std::vector<int> queuedSlots_;
  /// What the queued renderers that change slots kept, in the queue's order, and the slots that they go to.
  std::vector<Slot> queuedKept_;
  std::vector<int> movedTo_;
  std::uint32_t nextSerial_ = 0;
  /// The screen's interface of the picture being drawn.
  DrawList screen_;
};
