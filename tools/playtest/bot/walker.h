#pragma once

#include <optional>

#include "engine/base/random.h"
#include "playtest/bot/sight.h"

/// Holds down the movement keys for one of the eight ways, or with zero lets go of them.
void HoldDirection(Vec2i way);

/// The bot's left hand: it tries each way in its head, and takes the one that looks best.
class Walker {
 public:
  explicit Walker(int seed) : random_(seed) {}

  void Decide(const Sight& sight);

  /// Somewhere to go before anything else.
  std::optional<Vec2> errand;

 private:
  float Danger(const Sight& sight, Vec2 velocity) const;
  /// With a ramming shield, dashes through a lane of them into the open while a dash is to spare.
  void Ram(const Sight& sight);
  Vec2 Wish(const Sight& sight);
  Vec2 Roam();
  Vec2 WayTo(Vec2 goal) const;

  Random random_;
  Vec2 position_ = kZero;
  Vec2i way_{0, 0};
  Vec2 waypoint_ = kZero;
  int roamingFor_ = 0;
};
