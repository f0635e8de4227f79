/*
 * Hands out the object that has waited longest under a name, or makes one by class name.
 */
#include "core/pool/plain_pool.h"

#include "engine/base/log.h"

std::shared_ptr<ICollectable> ObjectPool2::GetObject(Name name) {
  std::shared_ptr<ICollectable> object;
  if (auto& queue = pooldic[name]; queue.empty()) {
    object = Create<ICollectable>(name.Text());
  } else {
    object = std::move(queue.front());
    queue.pop_front();
  }
  if (!object) {
    LogError("{0} is no collectable class", name.Text());
    return nullptr;
  }
  object->pooled = false;
  object->OnInit();
  return object;
}

void ObjectPool2::CollectObject(Name name, std::shared_ptr<ICollectable> collectable) {
  // The flag is tested and set together, so a repeated return does not reach OnDispose.
  if (!collectable || std::exchange(collectable->pooled, true)) return;
  collectable->OnDispose();
  pooldic[name].push_back(std::move(collectable));
}
