#pragma once

#include "engine/base/handler.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

/// Countdowns in seconds, one for each callback, which move only when their user calls `OnUpdate`.
class TimeMgr final : public Component {
 public:
  /// Ignores a callback that is null or already there. A loop starts again without catching up.
  void Add(float delay, const Handler<>& action, bool loop);
  void Remove(const Handler<>& action) { countdowns_.Erase(action); }
  void ClearAll() { countdowns_.clear(); }
  void OnUpdate(float deltaTime);

 private:
  struct CustomAction {
    float delay = 0;
    bool Loop = false;
    float timer = 0;
  };

  OrderedMap<Handler<>, CustomAction> countdowns_;
};
