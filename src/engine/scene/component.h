#pragma once

#include <concepts>
#include <cstdint>

#include "engine/base/factory.h"
#include "engine/base/object.h"

class Node;

/// A piece of behaviour or data on a node. See docs/architecture.md for the order of the hooks.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;

  /// Once, with the data filled in, when the node first becomes active or its template is instantiated.
  virtual void OnCreate() {}
  /// Whenever it comes to be enabled on an active node.
  virtual void OnEnable() {}
  /// Once, at the start of the first frame in which it is running.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisable() {}
  /// Only if `OnCreate` has run.
  virtual void OnDestroy() {}

  /// While running: the node's layer or its place, turn or scale in the world has changed, once for any number of
  /// changes before the next `Scene::DeliverMoves`. Must not move any node.
  virtual void OnMoved() {}
  /// While running: a child of the node was added, removed or moved among its siblings.
  virtual void OnChildrenChanged() {}

  void Describe(Fields& fields) override;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Between `OnEnable` and `OnDisable`.
  bool Running() const { return running_; }

  /// Finds out which hooks T overrides, so that it is walked only for those.
  template <class T>
  void NoteClass() {
    using Inherited = void (Component::*)();
    // clang-format off
    hooks_ = (requires { { &T::OnStart } -> std::same_as<Inherited>; } ? 0 : kStart) |
             (requires { { &T::OnPhysicsStep } -> std::same_as<Inherited>; } ? 0 : kPhysicsStep) |
             (requires { { &T::OnFrame } -> std::same_as<Inherited>; } ? 0 : kFrame) |
             (requires { { &T::OnAfterFrame } -> std::same_as<Inherited>; } ? 0 : kAfterFrame) |
             (requires { { &T::OnMoved } -> std::same_as<Inherited>; } ? 0 : kMoved);
    // clang-format on
  }

  /// The node that carries it. Set before any hook runs, and never changed.
  Node* node = nullptr;

 private:
  friend class Node;
  friend class Scene;

  enum Hook : std::uint8_t { kStart = 1, kPhysicsStep = 2, kFrame = 4, kAfterFrame = 8, kMoved = 16 };

  void Create();
  /// Runs `OnEnable` or `OnDisable` if the node or the flag has changed.
  void Refresh();
  void Stop();

  int hooks_ = 0;
  bool enabled = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool awaitsStart_ = false;
  /// Its destruction has begun, so it never runs again.
  bool stopped_ = false;
};
