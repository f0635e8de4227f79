#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/name.h"
#include "engine/base/numbers.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// What stays as it is when a node changes its parent.
enum class Keep { World, Local };

/// An object of the scene's tree. Made by `Instantiate` or `NewNode`, and owned by the scene.
class alignas(kCacheLine) Node final : public Object {
 public:
  Node(const Node&) = delete;

  Name name;
  Name tag;

  /// The node's own flag; `ActiveInScene` also asks its ancestors.
  bool Active() const { return active_; }
  bool ActiveInScene() const { return activeInScene_; }
  /// Runs the hooks of the node and its descendants before it returns.
  void SetActive(bool active);

  /// The physics layer, 0 to 31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // In the world. Rotations are degrees counter-clockwise; a negative scale mirrors.
  const Transform& World() const { return world_; }
  Vec2 Position() const { return world_.position; }
  float Rotation() const { return world_.rotation; }
  Vec2 WorldScale() const { return world_.scale; }
  Vec2 Right() const { return world_.right; }
  Vec2 Up() const { return {-world_.right.y, world_.right.x}; }
  void SetPosition(Vec2 position);
  void SetRotation(float degrees);
  void Move(Vec2 offset) { SetPosition(Position() + offset); }
  /// Counts the changes of its layer or of its place, turn or scale in the world, so that a cache can tell when it is
  /// out of date without being told.
  std::uint32_t Moves() const { return moves_; }
  /// Counts the changes of the components and of the lists of children in its branch, its own and its descendants', so
  /// that what was found of the branch can tell from the top alone when it is out of date.
  std::uint32_t Shape() const { return shape_; }
  /// Has the processor fetch what a move reads and writes, for a walk that moves many nodes to ask ahead.
  void PrefetchForMove() const {
    __builtin_prefetch(this, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + kCacheLine, 1);
  }
  /// The same for a walk that reads where many nodes are and how often they moved.
  void PrefetchForRead() const {
    __builtin_prefetch(this);
    __builtin_prefetch(reinterpret_cast<const char*>(this) + kCacheLine);
  }
  /// The same for what delivering its moves reads and writes: where it is, for its listeners, and past what a move
  /// touches.
  void PrefetchForDelivery() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&movePending_, 1);
    __builtin_prefetch(&moveListener_);
  }
  void Rotate(float degrees) { SetLocalRotation(LocalRotation() + degrees); }

  // Relative to the parent.
  Vec2 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }
  Vec2 Scale() const { return localScale_; }
  void SetLocalPosition(Vec2 position);
  void SetLocalRotation(float degrees);
  void SetScale(Vec2 scale);
  void SetScale(float scale) { SetScale(Vec2(scale)); }

  /// Null at the top of the scene.
  Node* Parent() const { return parent_; }
  /// Becomes the last child of `parent`, or with null goes to the top. Nothing happens if it is there already.
  void SetParent(Node* parent, Keep keep = Keep::World);
  bool IsUnder(const Node* ancestor) const;

  /// Copy the list before a walk that re-parents.
  const std::vector<Node*>& Children() const { return children_; }
  int ChildCount() const { return Count(children_); }
  /// Logs an error and gives null when there is no such child.
  Node* Child(int index) const;
  /// The nearest descendant of that name, or with "A/B" the nearest B under the nearest A. Null when there is none.
  Node* Find(std::string_view path) const;
  int SiblingIndex() const;
  /// Held to the siblings that there are, so a large index makes it the last.
  void SetSiblingIndex(int index);

  /// The first component that is a T, which may be an interface; null when there is none. Cheap after the first call.
  template <class T>
  T* Get() const {
    return static_cast<T*>(Lookup(&CastTo<T>));
  }

  /// The first T on this node or, depth first, below it, active or not.
  template <class T>
  T* GetInChildren() const {
    T* found = Get<T>();
    for (std::size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
    return found;
  }

  /// The first T on this node or above it.
  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  /// Every T on this node.
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> all;
    for (const auto& component : components_) {
      if (Alive(component.get()) && CastTo<T>(component.get())) all.push_back(dynamic_cast<T*>(component.get()));
    }
    return all;
  }

  /// The T of the child at `index`; logs an error and gives null when the template has none there.
  template <class T>
  T* ChildAs(int index) const {
    return static_cast<T*>(LookupInChild(index, &CastTo<T>, typeid(T)));
  }

  /// The new component gets `OnCreate` at once, and `OnEnable` if the node is active.
  template <class T>
  T* Add() {
    return static_cast<T*>(Add(std::unique_ptr<Component>(NewObject<T>())));
  }
  Component* Add(std::unique_ptr<Component> component);

  template <class T>
  T* GetOrAdd() {
    T* found = Get<T>();
    return found ? found : Add<T>();
  }

 private:
  friend class Scene;
  friend class TemplateBuilder;

  using Cast = void* (*)(Component*);
  struct Found {
    Cast cast;
    void* component;
  };

  Node() = default;

  template <class T>
  static void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
  }
  /// What was found is kept in a small open table, so that each lookup mostly reads one entry of it.
  void* Lookup(Cast cast) const {
    if (found_.empty()) return Search(cast);
    const std::size_t mask = found_.size() - 1;
    for (std::size_t i = FoundSlot(cast) & mask;; i = (i + 1) & mask) {
      if (found_[i].cast == cast) return found_[i].component;
      if (!found_[i].cast) return Search(cast);
    }
  }
  /// Where the search for it starts. Where entries lie follows from addresses, but what a lookup gives does not.
  static std::size_t FoundSlot(Cast cast) {
    constexpr std::uint64_t kSpread = 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(cast) * kSpread) >> 32);
  }
  /// After the components change.
  void ForgetFound() {
    found_.clear();
    foundCount_ = 0;
    Reshape();
  }
  /// After its components or its children changed: its shape and those of its ancestors move on.
  void Reshape() {
    for (Node* at = this; at; at = at->parent_) ++at->shape_;
  }
  void* Search(Cast cast) const;
  /// Puts it into the table, which has room.
  void Remember(Found found) const;
  void* LookupInChild(int index, Cast cast, const std::type_info& type) const;

  Component* Attach(std::unique_ptr<Component> component);
  void Link(Node* parent);
  void UpdateWorld();
  /// Puts the node on the scene's list of moves to deliver, once until they are delivered.
  void AnnounceMove();
  void DeliverMove();
  void AnnounceChildren();
  void UpdateActivity();
  void MarkActivity();
  void CreateComponents();
  void RefreshComponents();
  void WalkChildren(void (*visit)(Node*));
  /// Breadth first.
  static Node* FindAmong(std::vector<Node*> nodes, std::string_view path);

  // A move reads and writes the first two cache lines only, and drawing reads the first.
  Transform world_;
  int layer_ = 0;
  alignas(kCacheLine) Vec2 localPosition_ = kZero;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec2 localScale_ = kOne;
  float localRotation_ = 0;
  /// It has components that listen for its moves.
  bool heard_ = false;
  /// It is on the scene's list of moves to deliver.
  bool movePending_ = false;
  bool active_ = true;
  bool activeInScene_ = false;
  /// Beside its activity, which a walk down a branch reads too.
  std::uint32_t shape_ = 0;
  std::uint32_t moves_ = 0;
  /// The first component that listens for its moves, null until `heard_`. Nearly every node that is heard has only
  /// one, and reaching it from the node itself spares the delivery of many moves a trip to a list of its own.
  Component* moveListener_ = nullptr;
  /// Those after `moveListener_`, in the order in which they came.
  std::vector<Component*> laterListeners_;
  std::vector<std::unique_ptr<Component>> components_;
  /// Empty, or a power of two long and at most half full; a null `cast` marks a free entry.
  mutable std::vector<Found> found_;
  mutable std::uint32_t foundCount_ = 0;
  bool persistent_ = false;
  bool dying_ = false;
};

/// A new, empty, active node.
Node* NewNode(Name name, Node* parent = nullptr);

/// At the end of the frame, runs the hooks of the node and its descendants and marks them dead. Null is ignored.
void Destroy(Node* node);
/// The same for one component; its node stays.
void Destroy(Component* component);

/// Moves the node to the top of the scene and lets it, with its descendants, survive scene loads.
void KeepAcrossScenes(Node* node);
