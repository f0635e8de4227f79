/*
 * Keeps the tweens in one running list and advances them once per pass. `StartTween` adds a state
 * to the list, and the handles edit that state through weak pointers. A sequence is a state with
 * parts: once inserted, a part is owned and timed by its sequence, and the pass drops it from the
 * list. `PlayTo` does the work for both kinds, from the time since the start rather than from a
 * step. Ended and killed states stay in the list until the pass has gone through all of it.
 */
#include "engine/tween/tween.h"

#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/scene/clock.h"

/// A tween or a sequence. Killing only marks it, and it is freed after the pass, so its callbacks may kill anything.
struct TweenState {
  struct Part {
    // Counted from the end of the sequence's own delay.
    double start = 0;
    std::shared_ptr<TweenState> state;
  };

  bool Playing() const { return !ended && target; }
  // Leaves out the delay. An endless tween is infinitely long, so `PlayTo` never finds it
  // finished.
  double Length() const { return plays == Tween::kForever ? HUGE_VAL : duration * plays; }

  void PlayTo(double time);
  float ProgressAt(double time, bool finished) const;
  void Insert(double start, std::shared_ptr<TweenState> part);
  void Kill();
  void KillIfFor(const Object* object);

  Ref<const Object> target;
  std::unique_ptr<TweenEffect> effect;
  Signal<> stepped, completed;
  /// A sequence's parts, by their starts.
  std::vector<Part> parts;
  // Where `Join` puts its part. `Append` moves it to the end of everything so far.
  double lastAppendedAt = 0;
  double delay = 0;
  double duration = 0;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  int plays = 1;
  bool backAndForth = false;
  bool realTime = false;
  bool inSequence = false;
  bool begun = false;
  bool ended = false;
};

void TweenState::PlayTo(double time) {
  // Without it, rounding could let a sequence's next part begin just before this one has ended.
  constexpr double kSlack = 1e-6;
  time -= delay;
  if (time < 0 || !Playing()) return;
  // `begun` is set once and never cleared, so repeats do not read the start value again.
  if (!std::exchange(begun, true) && effect) effect->Begin();

  // Parts that have ended return at once from `PlayTo`. `Playing` is asked each time because a
  // part's callback may kill this sequence.
  for (std::size_t i = 0; i < parts.size() && parts[i].start <= time + kSlack && Playing(); ++i) {
    parts[i].state->PlayTo(std::max(0.0, time - parts[i].start));
  }
  const bool finished = time >= Length() - kSlack;
  if (effect) effect->Apply(ProgressAt(time, finished));
  if (Playing()) stepped();
  // Asked again because an `OnStep` handler may have killed the tween, and then `completed` must
  // not be called.
  if (!finished || !Playing()) return;
  // Set before the call, so that `Then` handlers already find the tween ended.
  ended = true;
  completed();
}

float TweenState::ProgressAt(double time, bool finished) const {
  // At the exact end the share below would wrap round to 0, and a zero duration would divide by
  // zero. An even number of plays back and forth ends where it began.
  if (finished || duration == 0) return backAndForth && plays % 2 == 0 ? 0 : 1;
  const double playsDone = std::floor(time / duration);
  const float share = time / duration - playsDone;
  // With a duration of 2, time 2.5 is a quarter into the second play, which eases 0.75 when it
  // runs backward.
  const bool backward = backAndForth && std::fmod(playsDone, 2) == 1;
  return Eased(ease, backward ? 1 - share : share);
}

void TweenState::Insert(double start, std::shared_ptr<TweenState> part) {
  // A part that has already ended and been freed arrives as null, and one that belongs to a
  // sequence stays there.
  if (!part || part->inSequence) return;
  part->inSequence = true;
  // Measured now, so a delay or repeat set on the part later is not counted. A start at 1, a delay
  // of 0.5 and two plays of 2 seconds reach to 5.5.
  duration = std::max(duration, start + part->delay + part->Length());
  // `upper_bound` keeps parts with equal starts in the order in which they were added.
  parts.insert(std::ranges::upper_bound(parts, start, {}, &Part::start), {start, std::move(part)});
}

void TweenState::Kill() {
  ended = true;
  for (const Part& part : parts) part.state->Kill();
}

// A match on a part ends only that part: the rest of the sequence keeps its timing.
void TweenState::KillIfFor(const Object* object) {
  if (target.Get() == object) return Kill();
  for (const Part& part : parts) part.state->KillIfFor(object);
}

namespace {

struct RunningTweens {
  std::vector<std::shared_ptr<TweenState>> list;
};

std::vector<std::shared_ptr<TweenState>>& Running() { return Service<RunningTweens>().list; }

/// NaN counts as no time, too.
double NotNegative(float seconds) { return seconds > 0 ? seconds : 0; }

template <class Change>
void Edit(const std::weak_ptr<TweenState>& handle, Change change) {
  if (const std::shared_ptr<TweenState> state = handle.lock()) change(*state);
}

}  // namespace

Tween Tween::Ease(::Ease ease) const {
  Edit(state_, [&](TweenState& state) { state.ease = ease; });
  return *this;
}

Tween Tween::RealTime() const {
  Edit(state_, [](TweenState& state) { state.realTime = true; });
  return *this;
}

Tween Tween::Delay(float seconds) const {
  Edit(state_, [&](TweenState& state) { state.delay = NotNegative(seconds); });
  return *this;
}

Tween Tween::Repeat(int times) const {
  // Zero and negative counts other than `kForever` become one play.
  Edit(state_, [&](TweenState& state) { state.plays = times == kForever ? times : std::max(1, times); });
  return *this;
}

Tween Tween::BackAndForth(int times) const {
  Edit(state_, [](TweenState& state) { state.backAndForth = true; });
  return Repeat(times);
}

Tween Tween::OnStep(Handler<> handler) const {
  Edit(state_, [&](TweenState& state) { state.stepped.Add(std::move(handler)); });
  return *this;
}

Tween Tween::Then(Handler<> handler) const {
  Edit(state_, [&](TweenState& state) { state.completed.Add(std::move(handler)); });
  return *this;
}

void Tween::Kill() const {
  Edit(state_, [](TweenState& state) { state.Kill(); });
}

bool Tween::Playing() const {
  const std::shared_ptr<TweenState> state = state_.lock();
  return state && state->Playing();
}

Sequence::Sequence(const Object* owner) : Tween(StartTween(owner, 0)) {}

Sequence Sequence::Append(const Tween& part) const {
  Edit(state_, [](TweenState& state) { state.lastAppendedAt = state.duration; });
  return Join(part);
}

Sequence Sequence::Join(const Tween& part) const {
  Edit(state_, [&](TweenState& state) { state.Insert(state.lastAppendedAt, part.state_.lock()); });
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& part) const {
  Edit(state_, [&](TweenState& state) { state.Insert(NotNegative(atSeconds), part.state_.lock()); });
  return *this;
}

Sequence Sequence::Wait(float seconds) const {
  // Only moves the end, so a following `Append` starts later, while a following `Join` still goes
  // with the last appended part.
  Edit(state_, [&](TweenState& state) { state.duration += NotNegative(seconds); });
  return *this;
}

// A tween of no length completes the first time it is played. If the handler's owner is gone by
// then, the call is left out.
Sequence Sequence::Call(Handler<> handler) const { return Append(StartTween(handler.Owner(), 0).Then(handler)); }

Sequence Sequence::CallAt(float atSeconds, Handler<> handler) const {
  return Insert(atSeconds, StartTween(handler.Owner(), 0).Then(handler));
}

Tween StartTween(const Object* target, float seconds, std::unique_ptr<TweenEffect> effect) {
  const std::shared_ptr<TweenState>& state = Running().emplace_back(std::make_shared<TweenState>());
  state->target = target;
  state->duration = NotNegative(seconds);
  state->effect = std::move(effect);
  return Tween(state);
}

void KillTweens(const Object* target) {
  for (const auto& state : Running()) state->KillIfFor(target);
}

void KillAllTweens() {
  for (const auto& state : Running()) state->Kill();
}

void AdvanceTweens() {
  auto& running = Running();
  // The count is taken first, so tweens started by callbacks wait for the next pass. An index is
  // used because adding them may move the list's storage.
  for (std::size_t i = 0, count = running.size(); i < count; ++i) {
    TweenState& state = *running[i];
    const float delta = state.realTime ? Clock::RealDelta() : Clock::Delta();
    if (delta > 0 && !state.inSequence) state.PlayTo(state.elapsed += delta);
  }
  // Inserted parts leave the list here, but live on through their sequence's `parts`.
  std::erase_if(running, [](const auto& state) { return state->inSequence || !state->Playing(); });
}
