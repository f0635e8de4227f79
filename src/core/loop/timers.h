#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "core/singletons.h"
#include "engine/base/handler.h"

// Timers fire at the update loop's first tick at or after their time, in the order in which they were set. A delay of 0
// or less runs the handler at once, and only once. Leaving a scene cancels them all.
//
//     After(150, {this, [this] { Throw(); }});
//     Every(1000, {this, &Trap::Strike});
//     CancelTimer({this, &Trap::Strike});

/// In game time.
void After(int milliseconds, Handler<> handler);
void Every(int milliseconds, Handler<> handler);
/// Cancels the oldest pending timer with an equal handler.
void CancelTimer(const Handler<>& handler);

/// In real time, which runs on while the game is paused.
void AfterReal(int milliseconds, Handler<> handler);
void EveryReal(int milliseconds, Handler<> handler);
void CancelRealTimer(const Handler<>& handler);

/// What the update loop ticks.
class IAnimatable {
 public:
  virtual void AdvanceTime() = 0;

 protected:
  ~IAnimatable() = default;
};

/// Timers on one clock. Setting, cancelling and firing one take logarithmic time, and waiting costs nothing.
class TimerService : public IAnimatable {
 public:
  /// In milliseconds. A loop that is overdue is called once for each period.
  void doOnce(int delay, Handler<> method) { Set(delay, std::move(method), Unit::Milliseconds, false); }
  void doLoop(int delay, Handler<> method) { Set(delay, std::move(method), Unit::Milliseconds, true); }
  /// In ticks.
  void doFrameOnce(int delay, Handler<> method) { Set(delay, std::move(method), Unit::Ticks, false); }
  void doFrameLoop(int delay, Handler<> method) { Set(delay, std::move(method), Unit::Ticks, true); }

  /// The same four for a handler with parameters. The arguments are copied, and passed at each call.
  template <class... Args>
  void doOnce(int delay, const Handler<Args...>& method, std::type_identity_t<Args>... args) {
    doOnce(delay, Bind(method, args...));
  }
  template <class... Args>
  void doLoop(int delay, const Handler<Args...>& method, std::type_identity_t<Args>... args) {
    doLoop(delay, Bind(method, args...));
  }
  template <class... Args>
  void doFrameOnce(int delay, const Handler<Args...>& method, std::type_identity_t<Args>... args) {
    doFrameOnce(delay, Bind(method, args...));
  }
  template <class... Args>
  void doFrameLoop(int delay, const Handler<Args...>& method, std::type_identity_t<Args>... args) {
    doFrameLoop(delay, Bind(method, args...));
  }

  /// Cancels the oldest pending timer with an equal handler, whatever its arguments.
  void clearTimer(const Handler<>& method);
  template <class... Args>
  void clearTimer(const Handler<Args...>& method) {
    clearTimer(Handler<>(method.Owner(), BoundCall<Args...>{method, std::nullopt}));
  }
  void clearAllTimer();

  void AdvanceTime() override;

 protected:
  /// Only the game-time service reports a handler that is null; both ignore it.
  TimerService(double (*seconds)(), bool reportsNull);
  ~TimerService();

 private:
  enum class Unit { Milliseconds, Ticks };
  class Queue;

  template <class... Args>
  struct BoundCall {
    void operator()() { std::apply(method, *args); }
    bool SameMethod(const BoundCall& other) const { return method == other.method; }

    Handler<Args...> method;
    /// None in a call that is made only to be compared.
    std::optional<std::tuple<std::decay_t<Args>...>> args;
  };

  template <class... Args>
  static Handler<> Bind(const Handler<Args...>& method, std::type_identity_t<Args>... args) {
    return {method.Owner(), BoundCall<Args...>{method, std::make_tuple(args...)}};
  }

  void Set(int delay, Handler<> method, Unit unit, bool repeat);

  std::unique_ptr<Queue> queue_;
  bool reportsNull_;
};

/// Game time; ticked with each fixed step.
class TimerManager final : public Singleton<TimerManager>, public TimerService {
 public:
  TimerManager();

  /// What the loop ticks in game time, from last to first.
  static std::vector<IAnimatable*>& timerList();
  static void Unregister(IAnimatable* service) { std::erase(timerList(), service); }
};

/// Real time; ticked every 0.02 s, paused or not.
class UnscaledTimerManager final : public Singleton<UnscaledTimerManager>, public TimerService {
 public:
  UnscaledTimerManager();

  static std::vector<IAnimatable*>& timerList();
  static void Unregister(IAnimatable* service) { std::erase(timerList(), service); }
};
