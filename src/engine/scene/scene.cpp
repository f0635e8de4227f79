/*
 * Runs a scene's nodes from their making to their freeing, and swaps one scene for the next.
 * Choosing a scene only records its name; `SwitchIfAllowed` later unloads the old nodes and builds
 * the new ones. Destruction waits in the doomed lists until `DestroyPending` runs the last hooks,
 * marks the objects dead and drops them from the hook lists. Dead nodes keep their place in
 * `nodes_` until `Unload` erases them, so walks over `nodes_` must expect them.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

#include "engine/assets/library.h"
#include "engine/assets/template_builder.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

bool Scene::BeginLoad(std::string_view sceneName) {
  if (!NeedTemplate(sceneName, Table::Scenes)) return false;
  nextName_ = sceneName;
  // Permission given for an earlier choice does not pass to this one. A name without a template
  // returns above and leaves the earlier choice as it was.
  switchAllowed_ = false;
  return true;
}

bool Scene::BeginLoad(int index) {
  for (const std::string& sceneName : AssetNames(Table::Scenes)) {
    if (IndexOfScene(*FindTemplate(sceneName, Table::Scenes)) == index) return BeginLoad(sceneName);
  }
  LogError("there is no scene with index {0}", index);
  return false;
}

void Scene::SwitchIfAllowed() {
  if (!std::exchange(switchAllowed_, false)) return;
  // The name is cleared before any hook of the old scene runs, so a load that such a hook begins
  // is kept for a later switch. The template is read again after `Unload`, so it must outlast the
  // old scene.
  const Template* next = FindTemplate(std::exchange(nextName_, ""), Table::Scenes);
  Unload(false);
  betweenScenes();
  name_ = next->name.Text();
  index_ = IndexOfScene(*next);
  TemplateBuilder::LoadScene(*next);
}

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> roots;
  for (const auto& node : nodes_) {
    if (!node->IsDead() && !node->parent_) roots.push_back(node.get());
  }
  return roots;
}

Node* Scene::Find(std::string_view path) const { return Node::FindAmong(Roots(), path); }

Node* Scene::AddNode(Name name, Node* parent) {
  Node* node = nodes_.emplace_back(new Node).get();
  node->name = name;
  node->Link(Alive(parent) ? parent : nullptr);
  node->UpdateWorld();
  return node;
}

void Scene::Wake(const std::vector<Node*>& roots) {
  for (Node* root : roots) root->MarkActivity();
  for (Node* root : roots) {
    if (root->active_) root->CreateComponents();
  }
  for (Node* root : roots) {
    root->RefreshComponents();
    if (root->parent_) root->parent_->AnnounceChildren();
  }
}

void Scene::StartPending() {
  // `OnStart` may queue more components and so reallocate the list, hence the index; the newcomers
  // start in this same call.
  for (std::size_t i = 0; i < toStart_.size(); ++i) {
    Component* component = toStart_[i];
    component->awaitsStart_ = false;
    if (!component->running_) continue;
    component->started_ = true;
    if (component->hooks_ & Component::kPhysicsStep) steppers_.push_back(component);
    if (component->hooks_ & Component::kFrame) framers_.push_back(component);
    if (component->hooks_ & Component::kAfterFrame) afterFramers_.push_back(component);
    component->OnStart();
  }
  toStart_.clear();
}

void Scene::Walk(const std::vector<Component*>& components, void (Component::*hook)()) {
  for (Component* component : components) {
    // Checked at each call, since an earlier hook may have stopped this component. It keeps its
    // place in the list meanwhile.
    if (component->running_) (component->*hook)();
  }
}

// These lists change only in `StartPending` and after the frame's hooks, so the walks need no guard.
void Scene::RunPhysicsStep() { Walk(steppers_, &Component::OnPhysicsStep); }
void Scene::RunFrame() { Walk(framers_, &Component::OnFrame); }
void Scene::RunAfterFrame() { Walk(afterFramers_, &Component::OnAfterFrame); }

void Scene::DestroyPending() {
  if (doomedNodes_.empty() && doomedComponents_.empty()) return;
  while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
    // Each list is emptied before its objects are killed, so whatever their hooks doom lands in a
    // fresh list for the next round.
    Kill(std::exchange(doomedComponents_, {}));
    Kill(std::exchange(doomedNodes_, {}));
  }
  ForgetDeadComponents();
}

void Scene::ForgetDeadComponents() {
  for (auto* list : {&toStart_, &steppers_, &framers_, &afterFramers_}) {
    std::erase_if(*list, [](const Component* component) { return component->IsDead(); });
  }
}

void Scene::CollectDying(Node* node, std::vector<Node*>& dying) {
  // A node doomed twice, or along with its parent, is gathered once.
  if (node->dying_) return;
  node->dying_ = true;
  node->activeInScene_ = false;
  dying.push_back(node);
  for (Node* child : node->children_) CollectDying(child, dying);
}

void Scene::Kill(const std::vector<Node*>& roots) {
  std::vector<Node*> dying;
  for (Node* root : roots) CollectDying(root, dying);
  std::vector<Component*> components;
  for (Node* node : dying) {
    for (const auto& component : node->components_) components.push_back(component.get());
  }
  Kill(components);

  // What the hooks have just put under or on a dying node goes with it.
  for (Node* node : dying) {
    // Children gathered above yield nothing here, so only new ones are killed. The copy holds
    // still if hooks change the child list.
    Kill(std::vector(node->children_));
    for (const auto& component : node->components_) component->MarkDead();
    node->MarkDead();
  }
  for (Node* root : roots) {
    Node* parent = root->parent_;
    // Only the top of a dying tree is cut from a living parent. If A and its child B are both
    // doomed, A is unlinked and B stays under A.
    if (!parent || parent->dying_) continue;
    root->Link(nullptr);
    parent->AnnounceChildren();
  }
}

void Scene::Kill(const std::vector<Component*>& components) {
  std::vector<Component*> dying;
  for (Component* component : components) {
    // Lets each component through once, even if it was doomed both by itself and with its node.
    // All are then stopped before the first `OnDestroy`, and none is marked dead until the last
    // has run.
    if (!std::exchange(component->stopped_, true)) dying.push_back(component);
  }
  for (Component* component : dying) component->Stop();
  for (Component* component : dying) {
    if (component->created_) component->OnDestroy();
  }
  for (Component* component : dying) {
    component->MarkDead();
    component->node->ForgetFound();
  }
}

void Scene::Unload(bool everything) {
  // The hooks of what goes may make more nodes.
  for (bool more = true; more;) {
    std::vector<Node*> leaving = Roots();
    // Only a root's own flag counts: a persistent node below an ordinary root goes with it.
    std::erase_if(leaving, [&](const Node* root) { return root->persistent_ && !everything; });
    more = !leaving.empty();
    Kill(leaving);
    DestroyPending();
  }
  // `DestroyPending` returns early when nothing is doomed, yet the kills above leave dead
  // components in the lists. They must go before their nodes are freed.
  ForgetDeadComponents();
  held_.clear();
  // The list must not outlive the nodes on it.
  DeliverMoves();
  std::erase_if(nodes_, [](const auto& node) { return node->IsDead(); });
}

void Scene::DeliverMoves() {
  // A node and its first listener each lie in a corner of memory of their own, so they are fetched in stages ahead of
  // the node whose move is delivered.
  constexpr std::size_t kNodesAhead = 24;
  constexpr std::size_t kListenersAhead = 8;
  const std::size_t count = moved_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kNodesAhead < count) moved_[i + kNodesAhead]->PrefetchForDelivery();
    // The listener's address is read from the node, so the node's fetch comes first. Node 24 is
    // fetched at i = 0, its listener at i = 16, and its move is delivered at i = 24.
    if (i + kListenersAhead < count) {
      // A listener's first line's worth of fields, which lie across two lines unless it starts on one.
      FetchAcross(moved_[i + kListenersAhead]->moveListener_, kCacheLine);
    }
    moved_[i]->DeliverMove();
  }
  moved_.clear();
}
