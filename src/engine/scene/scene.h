#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/scene/node.h"

/// Owns every node, walks their hooks and switches scenes.
class Scene {
 public:
  static Scene& Current() { return Service<Scene>(); }

  /// Chooses the next scene, which waits for `AllowSwitch`. An unknown scene is logged and gives false.
  bool BeginLoad(std::string_view sceneName);
  bool BeginLoad(int index);
  /// The scene that was chosen replaces this one at the end of the frame.
  void AllowSwitch() { switchAllowed_ = Loading(); }
  bool Loading() const { return !nextName_.empty(); }
  /// The scene that is being loaded, if any.
  const std::string& NextName() const { return nextName_; }
  /// The next scene replaces this one at the end of the frame.
  bool Switching() const { return switchAllowed_; }

  const std::string& SceneName() const { return name_; }
  /// The `index` in the scene's file, or -1.
  int SceneIndex() const { return index_; }

  /// Keeps a plain object in memory for as long as this scene's nodes.
  void Hold(std::shared_ptr<void> object) { held_.push_back(std::move(object)); }

  /// The live nodes without a parent, oldest first.
  std::vector<Node*> Roots() const;

  /// Every live T, oldest first. It visits every node, so it is for set-up and tools.
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> all;
    for (const auto& node : nodes_) {
      for (T* found : node->GetAll<T>()) all.push_back(found);
    }
    return all;
  }

  /// The oldest live T, or null.
  template <class T>
  T* FindFirst() const {
    const std::vector<T*> all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  /// As `Node::Find`, over the whole scene.
  Node* Find(std::string_view path) const;

  /// Calls `OnMoved` of the listening components of every node that has moved since the last call, in the order of
  /// their first moves. Whatever reads where the scene's shapes are calls this first, so that a node may move many
  /// times for one notice.
  void DeliverMoves();
  bool MovesPending() const { return !moved_.empty(); }

  /// The old scene is wholly gone, and the new one not yet built.
  Signal<> betweenScenes;

 private:
  friend class Component;
  friend class Engine;
  friend class Node;
  friend class TemplateBuilder;
  friend Node* NewNode(Name name, Node* parent);
  friend void Destroy(Node* node);
  friend void Destroy(Component* component);
  friend void KeepAcrossScenes(Node* node);

  /// A node that runs no hook until `Wake`.
  Node* AddNode(Name name, Node* parent);
  /// Every `OnCreate` of the new trees, then every `OnEnable`.
  static void Wake(const std::vector<Node*>& roots);
  static void Persist(Node* node) { node->persistent_ = true; }

  void StartPending();
  static void Walk(const std::vector<Component*>& components, void (Component::*hook)());
  void RunPhysicsStep();
  void RunFrame();
  void RunAfterFrame();
  void DestroyPending();
  void SwitchIfAllowed();

  static void CollectDying(Node* node, std::vector<Node*>& dying);
  static void Kill(const std::vector<Node*>& roots);
  static void Kill(const std::vector<Component*>& components);
  void ForgetDeadComponents();
  /// Destroys and frees the scene's nodes; the persistent ones too if `everything`.
  void Unload(bool everything);

  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<std::shared_ptr<void>> held_;
  std::vector<Component*> toStart_, steppers_, framers_, afterFramers_;
  std::vector<Node*> doomedNodes_;
  /// The nodes whose moves are still to be delivered.
  std::vector<Node*> moved_;
  std::vector<Component*> doomedComponents_;
  std::string name_, nextName_;
  int index_ = -1;
  bool switchAllowed_ = false;
};
