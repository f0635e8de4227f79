#include "engine/ui/pointer.h"

#include <utility>

#include "engine/base/ordered_map.h"
#include "engine/base/service.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace {

/// A press that has moved less is still a click.
constexpr float kDragThreshold = 8;
/// Under a resting mouse, what it points at is looked up only this often.
constexpr double kHoverSeconds = 0.1;
/// Stands among the fingers' numbers.
constexpr int kMouse = -1;

bool Within(const Node* node, const Node* branch) { return node && (node == branch || node->IsUnder(branch)); }

/// Visits the running listeners from `first` upward until `visit(listener, node)` returns true.
template <class Visit>
bool Rise(Node* first, Visit visit) {
  for (Node* node = first; node; node = node->Parent()) {
    if (!node->Get<PointerListener>()) continue;
    for (Component* component : node->GetAll<Component>()) {
      auto* listener = dynamic_cast<PointerListener*>(component);
      if (listener && component->Running() && visit(*listener, node)) return true;
    }
  }
  return false;
}

bool Send(bool (PointerListener::*hook)(const PointerEvent&), const PointerEvent& event) {
  return Rise(event.target, [&](PointerListener& listener, Node*) { return (listener.*hook)(event); });
}

class Pointers {
 public:
  void Dispatch() {
    pressedUi_ = false;
    for (const InputEvent& event : Input::Events()) Take(event);
    if (!mouse_ || Clock::RealNow() < nextHover_) return;
    nextHover_ = Clock::RealNow() + kHoverSeconds;
    SetHovered(UiNodeAt(*mouse_), *mouse_);
  }

  /// A click that has just hidden its own panel must not fall through to the world.
  bool OverUi() const { return pressedUi_ || hovered_; }

 private:
  struct Press {
    Ref<Node> target;
    /// Where it began, and then where the last drag ended.
    Vec2 position = kZero;
    bool dragging = false;
    bool mayClick = true;
  };

  void Take(const InputEvent& event) {
    using enum InputEvent::Kind;
    const Vec2 at = event.position;
    const bool leftButton = event.key == Key::MouseLeft;
    if (event.kind == PointerMove || leftButton) {
      mouse_ = at;
      nextHover_ = 0;
    }
    if (event.kind == TouchDown) mouse_.reset();

    const int finger = event.kind == PointerMove || leftButton ? kMouse : event.finger;
    if (event.kind == TouchDown || (event.kind == KeyDown && leftButton)) Down(finger, at);
    if (event.kind == TouchMove || event.kind == PointerMove) Drag(finger, at);
    if (event.kind == TouchUp || (event.kind == KeyUp && leftButton)) Up(finger, at);
    if (event.kind == Wheel) Send(&PointerListener::OnPointerWheel, {at, {0, event.amount}, UiNodeAt(at)});
  }

  void SetHovered(Node* target, Vec2 at) {
    if (target == hovered_ && (target || branch_.empty())) return;
    const PointerEvent exit{at, kZero, std::exchange(hovered_, target)};
    // The branch is remembered node by node, since its tip may have been destroyed or moved elsewhere.
    for (Node* left : std::exchange(branch_, {})) {
      if (!left || Within(target, left)) continue;
      for (PointerListener* listener : left->GetAll<PointerListener>()) listener->OnPointerExit(exit);
    }
    for (Node* node = target; node; node = node->Parent()) branch_.push_back(node);
    Rise(target, [&](PointerListener& listener, Node*) {
      listener.OnPointerEnter({at, kZero, target});
      return false;
    });
  }

  void Down(int finger, Vec2 at) {
    Node* target = UiNodeAt(at);
    SetHovered(target, at);
    pressedUi_ = pressedUi_ || target;
    presses_[finger] = {target, at};
    Send(&PointerListener::OnPointerDown, {at, kZero, target});
  }

  void Drag(int finger, Vec2 at) {
    Press* press = presses_.Find(finger);
    if (!press || (!press->dragging && Distance(at, press->position) < kDragThreshold)) return;
    press->dragging = true;
    const Vec2 way = at - std::exchange(press->position, at);
    if (Send(&PointerListener::OnPointerDrag, {at, way, press->target})) press->mayClick = false;
  }

  void Up(int finger, Vec2 at) {
    const Press press = presses_.Get(finger);
    presses_.Erase(finger);
    Node* under = UiNodeAt(at);
    Send(&PointerListener::OnPointerUp, {at, kZero, press.target});
    Rise(press.mayClick ? press.target.Get() : nullptr, [&](PointerListener& listener, Node* node) {
      return Within(under, node) && listener.OnPointerClick({at, kZero, press.target});
    });
    if (finger != kMouse) SetHovered(nullptr, at);
  }

  OrderedMap<int, Press> presses_;
  /// None until the mouse is used, and after a touch.
  std::optional<Vec2> mouse_;
  bool pressedUi_ = false;
  double nextHover_ = 0;
  Ref<Node> hovered_;
  std::vector<Ref<Node>> branch_;
};

}  // namespace

void DispatchPointer() { Service<Pointers>().Dispatch(); }

bool PointerOverUi() { return Service<Pointers>().OverUi(); }

bool ClickUiAt(Vec2 point) { return Send(&PointerListener::OnPointerClick, {point, kZero, UiNodeAt(point)}); }
