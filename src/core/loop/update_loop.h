#pragma once

#include <vector>

#include "core/loop/update_lists.h"
#include "core/singletons.h"
#include "engine/tween/tween.h"

class IAnimatable;

/// The fixed-step loop that drives the timers and every registered `IUpdate`. It takes at most one step of each kind in
/// a frame, so at 60 frames a second the objects get 0.8 s of update steps in each second.
class ObjectUpdateMgr final : public SingletonMono<ObjectUpdateMgr> {
 public:
  static constexpr float kUpdateStep = 0.0133f;
  static constexpr float kRealTimeTick = 0.02f;

  void Describe(Fields& fields) override;
  void Init() override;
  void OnFrame() override;

  /// An object that is added twice is stepped twice.
  void AddObj(Name tag, Updatable obj) { lists_.Add(tag, obj); }
  /// The list's last object takes its place, and so misses the step if the walk has passed that place.
  bool RemoveObj(Name tag, IUpdate* obj) { return lists_.Remove(tag, obj); }

  std::span<const Updatable> ObjsUnder(Name tag) { return lists_.Under(tag); }

  /// Tracks the sequence for as long as it plays.
  void AddSequence(const Sequence& sequence);

  /// Wakes the loop's node and opens the loop.
  void OnEnterScene();
  /// Closes the loop, and drops every timer, registration and tween.
  void OnExitScene();

  bool IsInit = false;
  float FixedDeltaTime = 0.02f;

 private:
  void Clear();
  void ClearBetweenScenes();
  void Tick(const std::vector<IAnimatable*>& services);

  UpdateLists lists_;
  std::vector<Sequence> sequences_;
  bool open = false;
  float unscaledTimer = 0;
  float timer2 = 0;
  float fixedDeltaTimer = 0;
};
