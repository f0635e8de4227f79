/*
 * Keeps a tree of nodes, each with its place relative to its parent and the world place that
 * follows from it. Setters of position, rotation and scale bring the whole branch up to date at
 * once, while listeners hear later: a moved node goes on the current scene's list, and
 * `DeliverMove` calls them. A change of activity is marked over the branch before it reaches the
 * components. Lookups of components are remembered on each node until another is attached.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  UpdateActivity();
}

void Node::UpdateActivity() {
  const bool before = activeInScene_;
  // The whole branch is marked before any hook runs, so that hooks see its activity settled.
  // `OnCreate` then goes through the branch ahead of `OnEnable`, which may thus rely on it.
  MarkActivity();
  if (activeInScene_ == before) return;
  if (activeInScene_) CreateComponents();
  RefreshComponents();
}

void Node::MarkActivity() {
  activeInScene_ = active_ && !dying_ && (!parent_ || parent_->activeInScene_);
  for (Node* child : children_) child->MarkActivity();
}

void Node::CreateComponents() {
  // By index, since a hook may add components here and so move the list's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Create();
  WalkChildren([](Node* child) {
    if (child->active_) child->CreateComponents();
  });
}

void Node::RefreshComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  WalkChildren([](Node* child) { child->RefreshComponents(); });
}

void Node::WalkChildren(void (*visit)(Node*)) {
  for (std::size_t i = 0; i < children_.size();) {
    Node* child = children_[i];
    visit(child);
    // A hook may have re-parented children. Visiting one twice is harmless; missing one is not.
    i = i < children_.size() && children_[i] == child ? i + 1 : 0;
  }
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return LogError("{0}: there is no layer {1}", name.Text(), layer);
  if (layer_ == layer) return;
  layer_ = layer;
  AnnounceMove();
}

void Node::SetPosition(Vec2 position) {
  localPosition_ = parent_ ? parent_->world_.ToLocal(position) : position;
  world_.position = position;
  AnnounceMove();
  for (Node* child : children_) child->UpdateWorld();
}

void Node::SetRotation(float degrees) {
  if (!parent_) return SetLocalRotation(degrees);
  const float turn = degrees - parent_->world_.rotation;
  // Below a mirrored parent a turn counts backwards: with the parent at 30 and 50 wanted, the
  // local rotation becomes -20, which `UpdateWorld` takes from 30 to arrive at 50.
  SetLocalRotation(parent_->world_.Mirrored() ? -turn : turn);
}

void Node::SetLocalPosition(Vec2 position) {
  localPosition_ = position;
  UpdateWorld();
}

void Node::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  UpdateWorld();
}

void Node::SetScale(Vec2 scale) {
  localScale_ = scale;
  UpdateWorld();
}

void Node::UpdateWorld() {
  static constexpr Transform kTop;
  const Transform& above = parent_ ? parent_->world_ : kTop;
  const float rotation = above.rotation + (above.Mirrored() ? -localRotation_ : localRotation_);
  // A plain move leaves the rotation alone and is spared working out the direction.
  if (rotation != world_.rotation) world_.right = DirectionOf(rotation);
  world_.rotation = rotation;
  world_.position = above.ToWorld(localPosition_);
  world_.scale = above.scale * localScale_;
  AnnounceMove();
  for (Node* child : children_) child->UpdateWorld();
}

void Node::AnnounceMove() {
  // Counted even when nothing listens, since caches compare `Moves` instead of being told.
  ++moves_;
  if (!heard_ || movePending_) return;
  movePending_ = true;
  Scene::Current().moved_.push_back(this);
}

void Node::DeliverMove() {
  movePending_ = false;
  if (moveListener_->running_) moveListener_->OnMoved();
  for (Component* listener : laterListeners_) {
    if (listener->running_) listener->OnMoved();
  }
}

void Node::AnnounceChildren() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->running_) components_[i]->OnChildrenChanged();
  }
}

void Node::SetParent(Node* parent, Keep keep) {
  if (parent == parent_ || dying_ || (parent && parent->dying_)) return;
  // `IsUnder` does not count a node as under itself, hence the first check. Either case would
  // close the tree into a ring, in which walks up or down never end.
  if (parent && (parent == this || parent->IsUnder(this))) return LogError("{0} cannot hold itself", name.Text());

  Node* former = parent_;
  const Transform before = world_;
  Link(parent);
  if (keep == Keep::World) {
    const Transform above = parent ? parent->world_ : Transform{};
    localPosition_ = above.ToLocal(before.position);
    localScale_ = {Share(before.scale.x, above.scale.x), Share(before.scale.y, above.scale.y)};
    // Comes last, as it also works out `world_` from the local place and scale just set. It needs
    // the new parent to be linked already.
    SetRotation(before.rotation);
  } else {
    UpdateWorld();
  }
  UpdateActivity();
  if (former) former->AnnounceChildren();
  if (parent) parent->AnnounceChildren();
}

void Node::Link(Node* parent) {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->Reshape();
  }
  parent_ = parent;
  if (!parent_) return;
  parent_->children_.push_back(this);
  parent_->Reshape();
}

bool Node::IsUnder(const Node* ancestor) const {
  return parent_ && (parent_ == ancestor || parent_->IsUnder(ancestor));
}

Node* Node::Child(int index) const {
  if (index >= 0 && index < ChildCount()) return children_[index];
  LogError("{0} has no child {1}", name.Text(), index);
  return nullptr;
}

Node* Node::Find(std::string_view path) const { return FindAmong(children_, path); }

// `nodes` is a copy that serves as the queue: children join at its end, so nearer nodes are tried
// first. With "A/B", an A that has no B below it does not end the search.
Node* Node::FindAmong(std::vector<Node*> nodes, std::string_view path) {
  const std::size_t slash = path.find('/');
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Node* node = nodes[i];
    const std::string& text = node->name.Text();
    if (text == path) return node;
    if (slash != std::string_view::npos && text == path.substr(0, slash)) {
      if (Node* below = node->Find(path.substr(slash + 1))) return below;
    }
    nodes.insert(nodes.end(), node->children_.begin(), node->children_.end());
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  return static_cast<int>(std::ranges::find(parent_->children_, this) - parent_->children_.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<Node*>& siblings = parent_->children_;
  std::erase(siblings, this);
  // The limit is counted without the node itself: of A, B and C, moving A to 5 is held to 2 and
  // gives B, C, A.
  siblings.insert(siblings.begin() + std::clamp(index, 0, Count(siblings)), this);
  parent_->Reshape();
  parent_->AnnounceChildren();
}

void* Node::Search(Cast cast) const {
  void* match = nullptr;
  for (std::size_t i = 0; !match && i < components_.size(); ++i) {
    if (Alive(components_[i].get())) match = cast(components_[i].get());
  }
  // Grows before the table would be more than half full, so that a probe always meets a free
  // entry: from empty to 8, then to 16 when a fifth is added. Slots depend on the size, so the
  // kept entries are placed anew.
  if (2 * (foundCount_ + 1) > found_.size()) {
    constexpr std::size_t kFirstFound = 8;
    std::vector<Found> before(std::max(kFirstFound, 2 * found_.size()), Found{nullptr, nullptr});
    found_.swap(before);
    foundCount_ = 0;
    for (const Found& kept : before) {
      if (kept.cast) Remember(kept);
    }
  }
  // A miss is kept too, as null, so that asking again for an absent type stays cheap.
  Remember({cast, match});
  return match;
}

void Node::Remember(Found found) const {
  const std::size_t mask = found_.size() - 1;
  std::size_t i = FoundSlot(found.cast) & mask;
  while (found_[i].cast) i = (i + 1) & mask;
  found_[i] = found;
  ++foundCount_;
}

void* Node::LookupInChild(int index, Cast cast, const std::type_info& type) const {
  const Node* child = Child(index);
  void* match = child ? child->Lookup(cast) : nullptr;
  // `Child` has already logged a bad index, so a failure gives just one error.
  if (child && !match) LogError("child {0} of {1} has no {2}", index, name.Text(), NameOfClass(type).Text());
  return match;
}

Component* Node::Attach(std::unique_ptr<Component> component) {
  component->node = this;
  if (component->hooks_ & Component::kMoved) {
    (heard_ ? laterListeners_.emplace_back() : moveListener_) = component.get();
    heard_ = true;
  }
  // A remembered miss would otherwise hide the new component from `Get`.
  ForgetFound();
  return components_.emplace_back(std::move(component)).get();
}

Component* Node::Add(std::unique_ptr<Component> component) {
  Component* added = Attach(std::move(component));
  added->Create();
  added->Refresh();
  return added;
}

Node* NewNode(Name name, Node* parent) {
  Node* node = Scene::Current().AddNode(name, parent);
  Scene::Wake({node});
  return node;
}

void Destroy(Node* node) {
  if (Alive(node)) Scene::Current().doomedNodes_.push_back(node);
}

void Destroy(Component* component) {
  if (Alive(component)) Scene::Current().doomedComponents_.push_back(component);
}

void KeepAcrossScenes(Node* node) {
  // By default `SetParent` keeps the place in the world, so the node does not jump.
  node->SetParent(nullptr);
  Scene::Persist(node);
}
