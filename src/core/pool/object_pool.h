#pragma once

#include <string_view>
#include <typeinfo>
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

/// Names a template. Making one builds a string, so keep it in a constant or a field; a constant at namespace scope is
/// made with the program, and the content check demands its template.
struct PoolKey {
  PoolKey() = default;
  /// The loose template at folder/name, or at `name` when the folder is empty.
  explicit PoolKey(std::string_view name, std::string_view folder = "Prefabs");
  /// A template of the "gameobject" table.
  static PoolKey FromBundle(Name asset);
  /// The keys that the program's constants hold, each once: templates that the scripts will take from pools.
  static const std::vector<PoolKey>& Made();

  /// Also the name of every instance, which is how a returned one finds its stack.
  Name name;
  bool bundled = false;
};

/// Spare instances of templates, handed out last in, first out. Returning an object that is already in the pool does
/// not stack it again, and one that has been destroyed is never handed out. Components are stacked by the class that
/// the call names: one returned as another class than it was taken as goes to that class's stack, and is not handed
/// out for the first.
class ObjectPool final : public Singleton<ObjectPool> {
 public:
  ObjectPool();

  /// Null, with an error, when there is no such template. A bundled template that lacks a T is given one.
  template <class T>
  T* Take(const PoolKey& key) {
    return static_cast<T*>(Take(key, typeid(T), [](Node* node, bool add) -> Component* {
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

  /// Deactivates the component's node and stacks the component under the node's name, as a T.
  template <class T>
  void CollectObject(T* t) {
    Collect(t, typeid(T));
  }
  /// The same for `obj`, which also leaves its parent.
  template <class T>
  void CollectObject(T* t, Node* obj) {
    Collect(t, typeid(T), obj);
  }
  /// Deactivates it now, and stacks it after `delay` milliseconds of game time.
  template <class T>
  void CollectObject(T* t, int delay) {
    Collect(t, typeid(T), delay);
  }
  /// Moves it far off the map, where it stays active.
  template <class T>
  void CollectObjectButDonotClose(T* t) {
    CollectFarAway(t, typeid(T));
  }

  /// The pool of bare nodes, which goes by `name` without the folder.
  Node* GetGameObject(Name name, std::string_view folder = "Prefabs");
  /// Deactivates and detaches the node. One whose name that pool never issued is destroyed.
  void CollectObject(Node* obj);

  /// Forgets what is pooled; the objects go with their scene.
  void RemoveAll();

  /// The key of the impact effect "Prefabs/Partical/Impact/" + `name`.
  static PoolKey Impact(std::string_view name);
  /// Plays an impact effect over a circle for `duration` seconds.
  void CreateImpactaArtical(Vec2 center, float radius, float duration, const PoolKey& effect, bool PlayAudio);

 private:
  using Finder = Component* (*)(Node*, bool add);

  /// The components that were returned as one class.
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
  };

  Component* Take(const PoolKey& key, const std::type_info& type, Finder find);
  Node* Make(const PoolKey& key);
  void Collect(Component* component, const std::type_info& type);
  void Collect(Component* component, const std::type_info& type, Node* obj);
  void Collect(Component* component, const std::type_info& type, int delay);
  void CollectFarAway(Component* component, const std::type_info& type);
  void Push(Component* component, const std::type_info& type, Name name);
  Shelf& ShelfOf(Name name);

  /// By `Name::Index`.
  std::vector<Shelf> shelves_;
};

template <class T>
T* TakePooled(const PoolKey& key) {
  return ObjectPool::Instance().Take<T>(key);
}

/// For a T whose base class `As` returns it to the pool, and which is therefore taken as an `As`.
template <class T, class As>
T* TakePooledAs(const PoolKey& key) {
  static_assert(std::is_base_of_v<As, T>);
  return dynamic_cast<T*>(ObjectPool::Instance().Take<As>(key));
}

/// Returns it as a T: take it back as one.
template <class T>
void ReturnToPool(T* t) {
  ObjectPool::Instance().CollectObject(t);
}
