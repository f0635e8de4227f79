#include "core/loop/timers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <queue>

#include "engine/base/log.h"
#include "engine/scene/clock.h"

class TimerService::Queue {
 public:
  explicit Queue(double (*seconds)()) : seconds_(seconds), origin_(seconds()) {}

  void Add(int delay, Handler<> method, Unit unit, bool repeat) {
    if (spare_.empty()) {
      spare_.push_back(timers_.size());
      timers_.emplace_back();
    }
    const std::size_t slot = spare_.back();
    spare_.pop_back();
    const auto listing = byOwner_.emplace(method.Owner(), slot);
    timers_[slot] = {++lastSerial_, delay, unit, repeat, std::move(method), listing};
    AgendaOf(unit).push({Now(unit) + delay, lastSerial_, slot});
  }

  void Cancel(const Handler<>& method) {
    for (auto [listing, end] = byOwner_.equal_range(method.Owner()); listing != end; ++listing) {
      if (timers_[listing->second].method == method) return Retire(listing->second);
    }
  }

  void CancelAll() {
    while (!byOwner_.empty()) Retire(byOwner_.begin()->second);
    for (Agenda& agenda : agendas_) agenda = {};
    // With nothing pending, the clock may restart here: a timer then falls due on the same tick of the scene whenever
    // the scene began.
    origin_ = seconds_();
    ticks_ = 0;
  }

  void Tick() {
    ++ticks_;
    std::vector<Appointment> due = std::move(dueBuffer_);
    due.clear();
    for (const Unit unit : {Unit::Milliseconds, Unit::Ticks}) {
      Agenda& agenda = AgendaOf(unit);
      for (const std::int64_t now = Now(unit); !agenda.empty() && agenda.top().time <= now; agenda.pop()) {
        due.push_back(agenda.top());
      }
    }
    std::ranges::sort(due, {}, &Appointment::serial);
    for (const Appointment& appointment : due) Keep(appointment);
    dueBuffer_ = std::move(due);
  }

 private:
  /// The timers of one owner stay in the order in which they were set.
  using OwnerIndex = std::pmr::multimap<const Object*, std::size_t>;

  struct Timer {
    /// Rises with each timer that is set; 0 in a spare record.
    std::uint64_t serial = 0;
    int delay = 0;
    Unit unit = Unit::Milliseconds;
    bool repeat = false;
    Handler<> method;
    OwnerIndex::iterator listing;
  };

  /// A cancelled timer's appointment stays on the agenda, and is known by its outdated serial.
  struct Appointment {
    std::int64_t time = 0;
    std::uint64_t serial = 0;
    std::size_t slot = 0;

    bool operator>(const Appointment& other) const { return time > other.time; }
  };
  using Agenda = std::priority_queue<Appointment, std::vector<Appointment>, std::greater<>>;

  Agenda& AgendaOf(Unit unit) { return agendas_[static_cast<int>(unit)]; }

  /// Whole milliseconds since the origin, in double precision: single precision would step by 31 ms after 100 hours.
  std::int64_t Now(Unit unit) const {
    if (unit == Unit::Ticks) return ticks_;
    return static_cast<std::int64_t>(std::floor((seconds_() - origin_) * kMillisecondsPerSecond));
  }

  void Keep(Appointment appointment) {
    while (timers_[appointment.slot].serial == appointment.serial) {
      const Timer& timer = timers_[appointment.slot];
      if (appointment.time > Now(timer.unit)) return AgendaOf(timer.unit).push(appointment);
      appointment.time += timer.delay;
      const Handler<> method = timer.method;
      if (!timer.repeat || !method) Retire(appointment.slot);
      method();
    }
  }

  void Retire(std::size_t slot) {
    // Freeing the handler may run a destructor that sets or cancels timers, so it comes last.
    const Timer retired = std::exchange(timers_[slot], {});
    byOwner_.erase(retired.listing);
    spare_.push_back(slot);
  }

  static constexpr double kMillisecondsPerSecond = 1000;

  double (*seconds_)();
  /// The clock's reading when the agendas were last empty.
  double origin_ = 0;
  std::int64_t ticks_ = 0;
  std::uint64_t lastSerial_ = 0;
  std::pmr::unsynchronized_pool_resource memory_;
  OwnerIndex byOwner_{&memory_};
  std::vector<Timer> timers_;
  std::vector<std::size_t> spare_;
  Agenda agendas_[2];
  std::vector<Appointment> dueBuffer_;
};

TimerService::TimerService(double (*seconds)(), bool reportsNull)
    : queue_(std::make_unique<Queue>(seconds)), reportsNull_(reportsNull) {}

TimerService::~TimerService() = default;

void TimerService::Set(int delay, Handler<> method, Unit unit, bool repeat) {
  if (!method) {
    if (reportsNull_) LogInfo("method is null");
    return;
  }
  if (delay <= 0) return method();
  queue_->Add(delay, std::move(method), unit, repeat);
}

void TimerService::clearTimer(const Handler<>& method) { queue_->Cancel(method); }
void TimerService::clearAllTimer() { queue_->CancelAll(); }
void TimerService::AdvanceTime() { queue_->Tick(); }

namespace {

struct Registries {
  std::vector<IAnimatable*> gameTime, realTime;
};

}  // namespace

TimerManager::TimerManager() : TimerService(&Clock::Now, true) { timerList().push_back(this); }
std::vector<IAnimatable*>& TimerManager::timerList() { return Service<Registries>().gameTime; }

UnscaledTimerManager::UnscaledTimerManager() : TimerService(&Clock::RealNow, false) { timerList().push_back(this); }
std::vector<IAnimatable*>& UnscaledTimerManager::timerList() { return Service<Registries>().realTime; }

void After(int milliseconds, Handler<> handler) { TimerManager::Instance().doOnce(milliseconds, std::move(handler)); }
void Every(int milliseconds, Handler<> handler) { TimerManager::Instance().doLoop(milliseconds, std::move(handler)); }
void CancelTimer(const Handler<>& handler) { TimerManager::Instance().clearTimer(handler); }

void AfterReal(int milliseconds, Handler<> handler) {
  UnscaledTimerManager::Instance().doOnce(milliseconds, std::move(handler));
}
void EveryReal(int milliseconds, Handler<> handler) {
  UnscaledTimerManager::Instance().doLoop(milliseconds, std::move(handler));
}
void CancelRealTimer(const Handler<>& handler) { UnscaledTimerManager::Instance().clearTimer(handler); }
