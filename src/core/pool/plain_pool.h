#pragma once

#include <deque>
#include <memory>

#include "core/singletons.h"
#include "engine/base/ordered_map.h"

/// A plain object that `ObjectPool2` makes by its class name, so its class needs `REGISTER_CLASS`.
class ICollectable : public Object {
 public:
  /// Each time it is handed out.
  virtual void OnInit() {}
  /// When it is returned.
  virtual void OnDispose() {}
};

/// Spare plain objects, handed out oldest first. It is never emptied.
class ObjectPool2 final : public Singleton<ObjectPool2> {
 public:
  /// Null, with an error, when `name` is no collectable class.
  std::shared_ptr<ICollectable> GetObject(Name name);
  template <class T>
  std::shared_ptr<T> GetObject(Name name) {
    return std::dynamic_pointer_cast<T>(GetObject(name));
  }

  /// Does nothing for an object that is already in the pool.
  void CollectObject(Name name, std::shared_ptr<ICollectable> collectable);

 private:
  OrderedMap<Name, std::deque<std::shared_ptr<ICollectable>>> pooldic;
};
