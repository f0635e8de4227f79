#pragma once

#include <string_view>
#include <vector>

#include "core/singletons.h"
#include "engine/base/name.h"
#include "engine/scene/node.h"

struct Template;

// A taken object comes as it was returned, normally inactive: the taker places it, sets it up and shows it.
//
//     const PoolKey kSparks{"Partical/Sparks"};
//     CustomPartical* sparks = TakePooled<CustomPartical>(kSparks);
//     ...
//     ReturnToPool(this);

/// Names a template. Making one builds a string, so keep it in a constant or a field.
struct PoolKey {
  PoolKey() = default;
  /// The loose template at folder/name, or at `name` when the folder is empty.
  explicit PoolKey(std::string_view name, std::string_view folder = "Prefabs");
  /// A template of the "gameobject" table.
  static PoolKey FromBundle(Name asset);

  /// Also the name of every instance, which is how a returned one finds its stack.
  Name name;
  bool bundled = false;
};

/// Spare instances of templates, handed out last in, first out. Returning an object that is already in the pool does
/// not stack it again, and one that has been destroyed is never handed out. A component may be returned through any of
/// its base classes.
class ObjectPool final : public Singleton<ObjectPool> {
 public:
  ObjectPool();

  /// Null, with an error, when there is no such template. A bundled template that lacks a T is given one.
  template <class T>
  T* Take(const PoolKey& key) {
    return static_cast<T*>(Take(key, [](Node* node, bool add) -> Component* {
      if constexpr (std::is_default_constructible_v<T>) {
        if (add) return node->GetOrAdd<T>();
      }
      return node->Get<T>();
    }));
  }
  template <class T>
  T* GetComponent(std::string_view name, std::string_view folder = "Prefabs") {
    return Take<T>(PoolKey(name, folder));
  }
  template <class T>
  T* GetCompenentFromAB(Name ItemName) {
    return Take<T>(PoolKey::FromBundle(ItemName));
  }

  /// Deactivates the component's node and stacks the component under the node's name.
  void CollectObject(Component* component);
  /// The same for `obj`, which also leaves its parent.
  void CollectObject(Component* component, Node* obj);
  /// Deactivates it now, and stacks it after `delay` milliseconds of game time.
  void CollectObject(Component* component, int delay);
  /// Moves it far off the map, where it stays active.
  void CollectObjectButDonotClose(Component* component);

  /// The pool of bare nodes, which goes by `name` without the folder.
  Node* GetGameObject(Name name, std::string_view folder = "Prefabs");
  /// Deactivates and detaches the node. One whose name that pool never issued is destroyed.
  void CollectObject(Node* obj);

  /// Forgets what is pooled; the objects go with their scene.
  void RemoveAll();

  /// Plays the effect "Prefabs/Partical/Impact/" + `path` over a circle for `duration` seconds.
  void CreateImpactaArtical(Vec2 center, float radius, float duration, Name path, bool PlayAudio);

 private:
  using Finder = Component* (*)(Node*, bool add);

  /// The components of one concrete class.
  struct Stack {
    const std::type_info* type = nullptr;
    std::vector<Ref<Component>> spares;
  };
  /// Everything that is kept under one name.
  struct Shelf {
    std::vector<Stack> stacks;
    std::vector<Ref<Node>> nodes;
    bool issuesNodes = false;
    const Template* source = nullptr;
    bool missing = false;
    /// The key of the impact effect with this name.
    PoolKey impact;
  };

  Component* Take(const PoolKey& key, Finder find);
  Node* Make(const PoolKey& key);
  void Push(Component* component, Name name);
  Shelf& ShelfOf(Name name);
  PoolKey ImpactKey(Name path);

  /// By `Name::Index`.
  std::vector<Shelf> shelves_;
};

template <class T>
T* TakePooled(const PoolKey& key) {
  return ObjectPool::Instance().Take<T>(key);
}

inline void ReturnToPool(Component* component) { ObjectPool::Instance().CollectObject(component); }
