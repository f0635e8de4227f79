#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/events/events.h"
#include "engine/base/object.h"
#include "playtest/report.h"

/// Watches one run from its start, and keeps what the report says of it. A monkey's run may take several lives.
class Tally final : public Object {
 public:
  /// `earlier` is the same run's last life, whose state the hash goes on from and whose time the report adds up.
  explicit Tally(const Tally* earlier = nullptr);

  /// After each frame.
  void Observe();
  bool Over() const { return !result_.empty(); }
  /// This life's, on the run's clock.
  float Seconds() const { return seconds_; }
  Report Summary() const;

 private:
  struct ItemLine {
    std::string id;
    int level = 0;
    int damage = 0;
  };
  using Counts = std::map<std::string, int>;

  void End(const char* result, const ItemTable& items);
  void NoteItems(const ItemTable& items);
  void WatchBoss();
  void WatchTowers();
  template <class T>
  void Mix(const T& value);

  std::string result_;
  float seconds_ = 0;
  int level_ = 0;
  int kills_ = 0;
  int peakEnemies_ = 0;
  int coinsBefore_ = 0;
  std::vector<ItemLine> items_;
  Counts spawned_, bossSkills_, towers_;
  int keepHp_ = 0;
  Ref<Rouge_Enemy> boss_;
  Name bossState_;
  float bossArrival_ = 0;
  std::uint64_t hash_ = 0;
  int lives_ = 1;
  float secondsBefore_ = 0;
};
