#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/transform.h"

class Node;

/// What the screen shows of the fight, and nothing more.
class Sight {
 public:
  struct Thing {
    const Node* node = nullptr;
    Vec2 position = kZero;
    /// Judged from where it was at the last look.
    Vec2 velocity = kZero;
    float radius = 0;
  };
  struct Warning {
    /// Maps the unit square about the origin onto the marked ground.
    Transform place;
    bool round = false;

    /// How far inside it a point lies; negative outside.
    float Depth(Vec2 point) const;
  };

  /// `seconds` is the game time since the last look.
  void Look(Vec2 from, float seconds);

  /// Nearest first.
  std::vector<Thing> enemies, shots;
  std::vector<Warning> warnings;
  std::vector<Vec2> traps;
  /// The nearest food or chest.
  std::optional<Vec2> prize;
  /// A boss stays in mind, where it was seen last.
  std::optional<Vec2> boss;

 private:
  void LookAtTheGround();
  void LookForPrizes(Vec2 from);

  int looks_ = 0;
};
