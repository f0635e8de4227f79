/*
 * Steps the countdowns over a copy, so callbacks may add or remove entries meanwhile.
 */
#include "core/loop/countdowns.h"

void TimeMgr::Add(float delay, const Handler<>& action, bool loop) {
  if (action) countdowns_.Add(action, {delay, loop, delay});
}

void TimeMgr::OnUpdate(float deltaTime) {
  const auto atStart = countdowns_;
  for (const auto& entry : atStart) {
    const Handler<>& action = entry.first;
    CustomAction* countdown = countdowns_.Find(action);
    if (!countdown) continue;
    countdown->timer -= deltaTime;
    if (countdown->timer > 0) continue;
    countdown->timer = countdown->delay;
    // Read before the call, since the callback may remove its own entry and leave `countdown`
    // dangling.
    const bool loops = countdown->Loop && action;
    action();
    if (!loops) Remove(action);
  }
}

REGISTER_CLASS(TimeMgr);
