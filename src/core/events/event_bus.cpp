/*
 * Gives a subscribing class a slot number and takes it back, while the derived table keeps the
 * handlers under the same number.
 */
#include "core/events/event_bus.h"

#include <algorithm>

std::size_t IEventMgrHandler::Claim(Name subscriber) {
  std::size_t slot = std::ranges::find(subscribers_, subscriber) - subscribers_.begin();
  if (slot < subscribers_.size()) return slot;
  if (vacated_.empty()) {
    subscribers_.emplace_back();
  } else {
    slot = vacated_.back();
    vacated_.pop_back();
  }
  subscribers_[slot] = subscriber;
  return slot;
}

void IEventMgrHandler::Drop(Name subscriber) {
  const std::size_t slot = std::ranges::find(subscribers_, subscriber) - subscribers_.begin();
  if (slot == subscribers_.size()) return;
  Empty(slot);
  subscribers_[slot] = {};
  vacated_.push_back(slot);
}

void IEventMgrHandler::DropAll() {
  // The derived table keeps its signals, so they must be emptied here before slots are counted
  // from 0 again and reuse them.
  for (std::size_t slot = 0; slot < subscribers_.size(); ++slot) Empty(slot);
  subscribers_.clear();
  vacated_.clear();
}
