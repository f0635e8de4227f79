/*
 * Keeps returned instances on shelves indexed by name, and hands out the live one returned last or
 * else instantiates the template. On a shelf, components are stacked by class, and bare nodes have
 * a stack of their own. Returning marks an object as pooled and files it under its node's name, so
 * an instance must keep the name it was issued with. The references may outlive their objects;
 * dead ones are dropped when a stack's top is looked for.
 */
#include "core/pool/object_pool.h"

#include <algorithm>

#include "combat/feedback/particles.h"
#include "core/loop/timers.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace {

constexpr Vec2 kFarAway{20000, 20000};

/// The top of the stack, once the destroyed objects above it have been dropped; null if that leaves none.
template <class T>
T* LiveTop(std::vector<Ref<T>>& stack) {
  while (!stack.empty() && !stack.back().Get()) stack.pop_back();
  return stack.empty() ? nullptr : stack.back().Get();
}

// Only for a stack in which LiveTop has just found an object: the top is taken without a check.
template <class T>
T* HandOutTop(std::vector<Ref<T>>& stack) {
  T* top = stack.back();
  stack.pop_back();
  top->pooled = false;
  return top;
}

/// False if the object is gone or is in the pool already.
bool Admit(Object* object) { return Alive(object) && !std::exchange(object->pooled, true); }

}  // namespace

namespace {

struct MadeKeys {
  /// In the order in which they were first made.
  std::vector<PoolKey> keys;
  /// By `Name::Index`, a bit for each table.
  std::vector<std::uint8_t> seen;
};

// The static is made on first use, so constants in other source files can note their keys in
// whatever order those files are initialised.
MadeKeys& Made() {
  static MadeKeys made;
  return made;
}

/// Only the program's constants: a key that is made later may come from content, and a check of it would only repeat
/// the error of `ObjectPool::Take`.
void Note(const PoolKey& key) {
  if (Engine::Exists()) return;
  MadeKeys& made = Made();
  const std::size_t index = key.name.Index();
  if (index >= made.seen.size()) made.seen.resize(index + 1);
  // Each table has its own bit, so a name that is used for both is listed twice, and its entry in
  // `seen` ends as 3.
  const std::uint8_t bit = key.bundled ? 2 : 1;
  if (made.seen[index] & bit) return;
  made.seen[index] |= bit;
  made.keys.push_back(key);
}

}  // namespace

PoolKey::PoolKey(std::string_view name, std::string_view folder)
    : name(folder.empty() ? std::string(name) : Format("{0}/{1}", folder, name)) {
  Note(*this);
}

PoolKey PoolKey::FromBundle(Name asset) {
  PoolKey key;
  key.name = asset;
  key.bundled = true;
  Note(key);
  return key;
}

const std::vector<PoolKey>& PoolKey::Made() { return ::Made().keys; }

ObjectPool::ObjectPool() { LogInfo("ObjectPool IsInit"); }

// An index of 7 grows the list to 8 shelves, which may move them all: do not hold a Shelf
// reference across a call that may look up another name.
ObjectPool::Shelf& ObjectPool::ShelfOf(Name name) {
  if (name.Index() >= Count(shelves_)) shelves_.resize(name.Index() + 1);
  return shelves_[name.Index()];
}

Component* ObjectPool::Take(const PoolKey& key, const std::type_info& type, Finder find) {
  std::vector<Stack>& stacks = ShelfOf(key.name).stacks;
  if (const auto found = std::ranges::find(stacks, &type, &Stack::type); found != stacks.end()) {
    const Component* top = LiveTop(found->spares);
    // A spare serves only while the finder still gets that very component from its node; `false`
    // keeps the finder from adding one during this test.
    if (top && find(top->node, false) == top) return HandOutTop(found->spares);
  }
  Node* made = Make(key);
  if (!made) return nullptr;
  Component* component = find(made, key.bundled);
  if (!component) {
    LogError("{0} lacks the component that it is pooled for", key.name.Text());
    Destroy(made);
  }
  return component;
}

Node* ObjectPool::Make(const PoolKey& key) {
  Shelf& shelf = ShelfOf(key.name);
  // `missing` remembers a failed lookup, so an absent template is not searched for again until
  // RemoveAll drops the shelf.
  if (!shelf.source && !shelf.missing) {
    shelf.source = NeedTemplate(key.name.Text(), key.bundled ? Table::GameObjects : Table::Resources);
    shelf.missing = !shelf.source;
  }
  Node* made = Instantiate(shelf.source);
  if (made) made->name = key.name;
  return made;
}

void ObjectPool::Push(Component* component, const std::type_info& type, Name name) {
  std::vector<Stack>& stacks = ShelfOf(name).stacks;
  const auto found = std::ranges::find(stacks, &type, &Stack::type);
  Stack& stack = found != stacks.end() ? *found : stacks.emplace_back(Stack{.type = &type});
  stack.spares.emplace_back(component);
}

void ObjectPool::Collect(Component* component, const std::type_info& type) {
  if (!Alive(component)) return;
  component->node->SetActive(false);
  // An object that is in the pool already has been deactivated again by now, but gets no second
  // entry.
  if (Admit(component)) Push(component, type, component->node->name);
}

void ObjectPool::Collect(Component* component, const std::type_info& type, Node* obj) {
  if (!Alive(obj)) return;
  obj->SetActive(false);
  obj->SetParent(nullptr);
  if (Admit(component)) Push(component, type, obj->name);
}

void ObjectPool::Collect(Component* component, const std::type_info& type, int delay) {
  if (!Alive(component)) return;
  component->node->SetActive(false);
  // Marked now and stacked later: a second return during the delay is refused, and Take cannot
  // find the object until the timer has pushed it.
  if (!Admit(component)) return;
  After(delay, {component, [this, component, &type] { Push(component, type, component->node->name); }});
}

void ObjectPool::CollectFarAway(Component* component, const std::type_info& type) {
  if (!Alive(component)) return;
  component->node->SetPosition(kFarAway);
  if (Admit(component)) Push(component, type, component->node->name);
}

Node* ObjectPool::GetGameObject(Name name, std::string_view folder) {
  Shelf& shelf = ShelfOf(name);
  shelf.issuesNodes = true;
  if (LiveTop(shelf.nodes)) return HandOutTop(shelf.nodes);
  // The template is looked up under the longer name, "Prefabs/Coin" for "Coin", which may grow the
  // shelves, so `shelf` must not be used after this. The node then gets the bare name, which leads
  // it back to the shelf searched above.
  Node* made = Make(PoolKey(name.Text(), folder));
  if (made) made->name = name;
  return made;
}

void ObjectPool::CollectObject(Node* obj) {
  if (!Alive(obj)) return;
  obj->SetActive(false);
  obj->SetParent(nullptr);
  Shelf& shelf = ShelfOf(obj->name);
  // The flag is needed because an empty stack may only mean that every node is out.
  if (!shelf.issuesNodes) return Destroy(obj);
  if (Admit(obj)) shelf.nodes.emplace_back(obj);
}

// Templates, failed lookups and the `issuesNodes` marks go too: a bare node issued earlier is
// destroyed on its return, unless its name has been issued again since.
void ObjectPool::RemoveAll() { shelves_.clear(); }

PoolKey ObjectPool::Impact(std::string_view name) { return PoolKey(name, "Prefabs/Partical/Impact"); }

void ObjectPool::CreateImpactaArtical(Vec2 center, float radius, float duration, const PoolKey& effect,
                                      bool PlayAudio) {
  CustomPartical* shown = Take<CustomPartical>(effect);
  if (!shown) return;
  shown->node->SetPosition(center);
  // A scale of 1 goes with a radius of 2, so a radius of 3 gives 1.5.
  shown->node->SetScale(radius / 2);
  shown->Init(duration, PlayAudio);
}
