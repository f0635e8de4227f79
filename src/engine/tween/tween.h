#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/color.h"
#include "engine/base/handler.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"

// A tween changes its target over time, from the next tween pass on. It reads its start value only when it begins,
// after its delay or at its turn in a sequence. When its target is gone it ends silently; an inactive target does not
// stop it.
//
//     TweenMove(node, to, 0.3f).Ease(Ease::Linear).RealTime().Then({this, &Coin::Land});
//     Sequence(this).Append(TweenScale(node, 1.2f, 0.1f)).Wait(1).Call({this, [this] { Hide(); }});

class Node;
struct TweenState;

/// A handle that may be copied, dropped or kept for ever: once the tween has ended, its operations do nothing.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  /// `OutQuad` unless set. A sequence has none of its own.
  Tween Ease(::Ease ease) const;
  /// Runs whatever the time scale. Inside a sequence, the sequence's clock counts.
  Tween RealTime() const;
  Tween Delay(float seconds) const;
  /// Plays `times` in all, each from the start. Not for sequences; `kForever` is not for their parts either.
  Tween Repeat(int times) const;
  /// The same, but every second play runs backward.
  Tween BackAndForth(int times) const;
  /// Adds a call after each change of the value, the last one included.
  Tween OnStep(Handler<> handler) const;
  /// Adds a call at the end, which a killed tween never reaches.
  Tween Then(Handler<> handler) const;

  /// Stops it where it is. Safe from any callback.
  void Kill() const;
  /// True until it has ended or been killed.
  bool Playing() const;

 protected:
  friend class Sequence;

  std::weak_ptr<TweenState> state_;
};

/// Tweens and calls on one time line, which takes over the tweens that it is given. Finish setting up each part before
/// adding it, and the whole in the frame in which it is made.
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// Starts an empty one, which ends silently when `owner` is gone.
  explicit Sequence(const Object* owner);

  /// After everything so far.
  Sequence Append(const Tween& part) const;
  /// Together with the part that was appended last.
  Sequence Join(const Tween& part) const;
  Sequence Insert(float atSeconds, const Tween& part) const;
  Sequence Wait(float seconds) const;
  Sequence Call(Handler<> handler) const;
  Sequence CallAt(float atSeconds, Handler<> handler) const;
};

/// Kills the tweens and sequences whose target or owner is exactly this object.
void KillTweens(const Object* target);
void KillAllTweens();

/// The tween pass. Only `Engine` calls this.
void AdvanceTweens();

/// What a tween does to its target.
struct TweenEffect {
  virtual ~TweenEffect() = default;
  virtual void Begin() {}
  /// `progress` is eased, and exactly 1 at the end.
  virtual void Apply(float progress) = 0;
};

/// With no effect it only passes time, for the sake of its `OnStep` and `Then`.
Tween StartTween(const Object* target, float seconds, std::unique_ptr<TweenEffect> effect = nullptr);

/// Goes from what `get()` gives when it begins to `to`, through `set(value)`.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
Tween TweenProperty(const Object* target, Get get, Set set, std::type_identity_t<T> to, float seconds) {
  struct Change final : TweenEffect {
    Change(Get get, Set set, T to) : get(std::move(get)), set(std::move(set)), from(to), to(to) {}
    void Begin() override { from = get(); }
    void Apply(float progress) override { set(progress == 1 ? to : LerpUnclamped(from, to, progress)); }
    Get get;
    Set set;
    T from, to;
  };
  return StartTween(target, seconds, std::make_unique<Change>(std::move(get), std::move(set), to));
}

/// Hands `set` the values between two that are known now.
template <class T, class Set>
Tween TweenValue(const Object* owner, T from, std::type_identity_t<T> to, float seconds, Set set) {
  const auto get = [from] { return from; };
  return TweenProperty(owner, get, std::move(set), to, seconds);
}

/// `field` must be a part of `target`: `TweenField(group, group->alpha, 0, 0.5f)`.
template <class T>
Tween TweenField(const Object* target, T& field, std::type_identity_t<T> to, float seconds) {
  const auto get = [&field] { return field; };
  const auto set = [&field](const T& value) { field = value; };
  return TweenProperty(target, get, set, to, seconds);
}

/// For anything with a `color`.
template <class T>
Tween TweenColor(T* target, Color to, float seconds) {
  return TweenField(target, target->color, to, seconds);
}

/// For anything with an `alpha` or a `color`.
template <class T>
Tween TweenFade(T* target, float to, float seconds) {
  if constexpr (requires { target->alpha; }) {
    return TweenField(target, target->alpha, to, seconds);
  } else {
    return TweenField(target, target->color.a, to, seconds);
  }
}

/// For anything with a `fill`.
template <class T>
Tween TweenFill(T* target, float to, float seconds) {
  return TweenField(target, target->fill, to, seconds);
}

// A tween of one axis leaves the other free for someone else.
Tween TweenMove(Node* node, Vec2 to, float seconds);
Tween TweenMoveX(Node* node, float to, float seconds);
Tween TweenMoveY(Node* node, float to, float seconds);
Tween TweenLocalMove(Node* node, Vec2 to, float seconds);
Tween TweenLocalMoveX(Node* node, float to, float seconds);
Tween TweenLocalMoveY(Node* node, float to, float seconds);
Tween TweenScale(Node* node, Vec2 to, float seconds);
Tween TweenScale(Node* node, float to, float seconds);
Tween TweenScaleX(Node* node, float to, float seconds);
Tween TweenScaleY(Node* node, float to, float seconds);

/// The shorter way round, to an angle in the world or relative to the parent.
Tween TweenRotate(Node* node, float toDegrees, float seconds);
Tween TweenLocalRotate(Node* node, float toDegrees, float seconds);
/// By any angle, whole turns included.
Tween TweenSpin(Node* node, float byDegrees, float seconds);

/// Jolts the local position by up to `strength`, ever more weakly, and ends where it began.
Tween TweenShake(Node* node, float strength, float seconds, float joltsPerSecond = 10);
