#include "core/loop/update_lists.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "engine/scene/node.h"

namespace {

/// The entries between one stage of fetching and the next: the walk waits on memory, each object being elsewhere.
constexpr std::size_t kHop = 8;

// In stages, since an object has to be at hand before what it points to can be found. Forced inline, since the
// compiler takes a function that only fetches for one without effects, and drops the call.
[[gnu::always_inline]] inline void Prefetch(const std::vector<Updatable>& list, std::size_t from, StepHook hook,
                                            unsigned char idle) {
  if (from + 3 * kHop < list.size()) {
    const Updatable& object = list[from + 3 * kHop];
    if ((object.skips & idle) == 0) {
      __builtin_prefetch(object.component);
      __builtin_prefetch(object.steps);
      const char* fields = static_cast<const char*>(object.stepFields);
      for (int line = 0; line < object.stepLines; ++line) __builtin_prefetch(fields + line * kCacheLine);
    }
  }
  if (from + 2 * kHop < list.size()) {
    const Updatable& object = list[from + 2 * kHop];
    if ((object.skips & idle) == 0) {
      // Most steps move their node.
      object.component->node->PrefetchForMove();
      if (object.fetchBehind) object.fetchBehind(object.component, hook, 1);
    }
  }
  if (from + kHop < list.size()) {
    const Updatable& object = list[from + kHop];
    if ((object.skips & idle) == 0 && object.fetchBehind) object.fetchBehind(object.component, hook, 2);
  }
}

}  // namespace

UpdateLists::List* UpdateLists::Find(Name tag) {
  const int position = tag.Index() < Count(keyIndex_) ? keyIndex_[tag.Index()] : -1;
  return position < 0 ? nullptr : &lists_[position];
}

void UpdateLists::Add(Name tag, Updatable object) {
  List* list = Find(tag);
  if (!list) {
    if (tag.Index() >= Count(keyIndex_)) keyIndex_.resize(tag.Index() + 1, -1);
    keyIndex_[tag.Index()] = Count(lists_);
    list = &lists_.emplace_back();
  }
  IUpdate& steps = *object.steps;
  steps.TimeScale = 1;
  steps.listings_ = steps.epoch_ == epoch_ ? steps.listings_ + 1 : 1;
  steps.epoch_ = epoch_;
  steps.slot_ = Count(*list);
  list->push_back(object);
}

int UpdateLists::PositionOf(const IUpdate& object, const List& list) const {
  if (object.epoch_ != epoch_ || object.listings_ == 0) return -1;
  if (object.listings_ == 1 && object.slot_ < Count(list) && list[object.slot_].steps == &object) return object.slot_;
  // Only an object that was added twice, or under another tag, gets this far.
  const auto found = std::ranges::find(list, &object, &Updatable::steps);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool UpdateLists::Remove(Name tag, IUpdate* object) {
  List* list = Find(tag);
  if (!list || !object) return false;
  const int position = PositionOf(*object, *list);
  if (position < 0) return list->size() < 2;
  --object->listings_;
  list->back().steps->slot_ = position;
  (*list)[position] = list->back();
  list->pop_back();
  return true;
}

void UpdateLists::Clear() {
  lists_.clear();
  keyIndex_.clear();
  ++epoch_;
}

void UpdateLists::Walk(Hook hook, float seconds) {
  const unsigned char idle = hook == Hook::Update ? IUpdate::kIdleUpdate : IUpdate::kIdleFixedUpdate;
  const int epoch = epoch_;
  for (std::size_t tag = 0; tag < lists_.size(); ++tag) {
    for (std::size_t i = 0; i < lists_[tag].size(); ++i) {
      Prefetch(lists_[tag], i, hook, idle);
      const Updatable object = lists_[tag][i];
      if ((object.skips & idle) != 0 || object.component->IsDead()) continue;
      const float step = seconds * object.steps->TimeScale;
      hook == Hook::Update ? object.steps->OnUpdate(step) : object.steps->OnFixedUpdate(step);
      if (epoch != epoch_) return;
      // A hook that does nothing has changed no list, so the object is still in this place.
      if ((object.steps->idleHooks_ & idle) != 0) lists_[tag][i].skips |= idle;
    }
  }
}
