/*
 * Builds the tweens that move, scale, turn and shake a node. Moves and scales pair a `Property`
 * with `TweenBoth` or `TweenAxis`, which wrap its getter and setter for `TweenProperty`. Spins and
 * shakes bring effects of their own to `StartTween`. In both cases the start value is read when
 * the tween begins, not when it is made, and the node is also the tween's target, so that its end
 * stops the tween.
 */
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace {

/// One of a node's vectors.
struct Property {
  Vec2 (Node::*get)() const;
  void (Node::*set)(Vec2);
};

constexpr Property kPosition{&Node::Position, &Node::SetPosition};
constexpr Property kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property kScale{&Node::Scale, &Node::SetScale};
constexpr int kX = 0;
constexpr int kY = 1;

Tween TweenBoth(Node* node, Property property, Vec2 to, float seconds) {
  // These lambdas hold a bare node pointer. They are called only while the tween's target, the
  // same node, is still there.
  const auto get = [=] { return (node->*property.get)(); };
  const auto set = [=](Vec2 value) { (node->*property.set)(value); };
  return TweenProperty(node, get, set, to, seconds);
}

Tween TweenAxis(Node* node, Property property, int axis, float to, float seconds) {
  const auto get = [=] { return (node->*property.get)()[axis]; };
  const auto set = [=](float value) {
    // Reads the vector afresh on each step and replaces one component, so changes that others make
    // to the other axis in the meantime are kept.
    Vec2 both = (node->*property.get)();
    both[axis] = value;
    (node->*property.set)(both);
  };
  return TweenProperty(node, get, set, to, seconds);
}

/// The angle that equals `degrees` and is nearest to `target`.
float NearestTo(float target, float degrees) { return target - AngleBetween(degrees, target); }

class Spin final : public TweenEffect {
 public:
  Spin(Node* node, float degrees) : node_(node), degrees_(degrees) {}
  // Runs once, however often the tween repeats, so each play starts from the same angle. `Apply`
  // sets an angle counted from here and adds nothing up from step to step.
  void Begin() override { from_ = node_->LocalRotation(); }
  void Apply(float progress) override { node_->SetLocalRotation(from_ + degrees_ * progress); }

 private:
  Node* node_ = nullptr;
  float degrees_ = 0;
  float from_ = 0;
};

/// Runs through offsets that lie on roughly opposite sides in turn.
class Shake final : public TweenEffect {
 public:
  Shake(Node* node, float strength, int jolts) : node_(node) {
    constexpr float kMostStrayDegrees = 90;
    Random random(Clock::FrameCount());
    float degrees = random.Float(0, 360);
    offsets_.push_back(kZero);
    for (int jolt = 0; jolt < jolts; ++jolt) {
      // Turns by 90 to 270 degrees from the last direction, so the next jolt never points to the
      // same side.
      degrees += 180 + random.Float(-kMostStrayDegrees, kMostStrayDegrees);
      // The reach falls evenly: four jolts get the whole strength, then 3/4, 1/2 and 1/4 of it.
      offsets_.push_back(DirectionOf(degrees) * (strength * (jolts - jolt) / jolts));
    }
    offsets_.push_back(kZero);
  }

  void Begin() override { rest_ = node_->LocalPosition(); }

  void Apply(float progress) override {
    // The zero offsets at both ends make one leg more than there are jolts. With four jolts there
    // are five legs, and progress 0.5 gives 2.5: halfway along leg 2.
    const int legs = Count(offsets_) - 1;
    // Progress 1 would give a leg past the last one. Held to the last, it interpolates to the
    // closing zero offset, which puts the node back at `rest_`.
    const int leg = std::min(Cut(progress * legs), legs - 1);
    node_->SetLocalPosition(rest_ + Lerp(offsets_[leg], offsets_[leg + 1], progress * legs - leg));
  }

 private:
  Node* node_ = nullptr;
  Vec2 rest_ = kZero;
  std::vector<Vec2> offsets_;
};

}  // namespace

Tween TweenMove(Node* node, Vec2 to, float seconds) { return TweenBoth(node, kPosition, to, seconds); }
Tween TweenMoveX(Node* node, float to, float seconds) { return TweenAxis(node, kPosition, kX, to, seconds); }
Tween TweenMoveY(Node* node, float to, float seconds) { return TweenAxis(node, kPosition, kY, to, seconds); }

Tween TweenLocalMove(Node* node, Vec2 to, float seconds) { return TweenBoth(node, kLocalPosition, to, seconds); }
Tween TweenLocalMoveX(Node* node, float to, float seconds) { return TweenAxis(node, kLocalPosition, kX, to, seconds); }
Tween TweenLocalMoveY(Node* node, float to, float seconds) { return TweenAxis(node, kLocalPosition, kY, to, seconds); }

Tween TweenScale(Node* node, Vec2 to, float seconds) { return TweenBoth(node, kScale, to, seconds); }
Tween TweenScale(Node* node, float to, float seconds) { return TweenBoth(node, kScale, Vec2(to), seconds); }
Tween TweenScaleX(Node* node, float to, float seconds) { return TweenAxis(node, kScale, kX, to, seconds); }
Tween TweenScaleY(Node* node, float to, float seconds) { return TweenAxis(node, kScale, kY, to, seconds); }

Tween TweenRotate(Node* node, float toDegrees, float seconds) {
  // Restates the start angle so that plain interpolation takes the shorter way: from 10 to 350
  // degrees, it starts at 370 and turns back by 20.
  const auto get = [=] { return NearestTo(toDegrees, node->Rotation()); };
  const auto set = [=](float degrees) { node->SetRotation(degrees); };
  return TweenProperty(node, get, set, toDegrees, seconds);
}

Tween TweenLocalRotate(Node* node, float toDegrees, float seconds) {
  const auto get = [=] { return NearestTo(toDegrees, node->LocalRotation()); };
  const auto set = [=](float degrees) { node->SetLocalRotation(degrees); };
  return TweenProperty(node, get, set, toDegrees, seconds);
}

Tween TweenSpin(Node* node, float byDegrees, float seconds) {
  return StartTween(node, seconds, std::make_unique<Spin>(node, byDegrees));
}

Tween TweenShake(Node* node, float strength, float seconds, float joltsPerSecond) {
  constexpr int kFewestJolts = 2;
  // Half a second at 10 jolts per second makes 5, while a very short shake still gets 2.
  const int jolts = std::max(kFewestJolts, Round(seconds * joltsPerSecond));
  // The legs share the progress equally, so the default `OutQuad` would rush the first jolts and
  // drag out the last.
  return StartTween(node, seconds, std::make_unique<Shake>(node, strength, jolts)).Ease(Ease::Linear);
}
