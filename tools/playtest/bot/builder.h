#pragma once

#include <optional>
#include <vector>

#include "engine/base/random.h"

class Node;
class TowerScobj;

/// Clicks the point if it is on the screen and clear of the interface.
bool ClickInWorld(Vec2 point);

/// The bot on a tower map: it builds outwards from the keep, with any kinds, and raises what stands as it goes.
class Builder {
 public:
  explicit Builder(int seed) : random_(seed) {}

  /// Takes one step of its job. True while the tower panel is open.
  bool Act();

  /// Sets aside its share of the points that have come in since the last call.
  void CountIncome();
  /// The points that the shop should leave for towers.
  int Savings() const;
  /// Where it is needed: at the boss, in sight of its next job, or back by the keep.
  std::optional<Vec2> errand;

 private:
  void Survey();
  Node* NextSite() const;
  int PriceAt(Node* site) const;
  void ChooseKind();
  void WorkPanel();

  Random random_;
  /// The map's bases.
  std::vector<Node*> sites_;
  /// What it will build next. It tries every kind before it builds a second of any.
  const TowerScobj* kind_ = nullptr;
  std::vector<const TowerScobj*> untried_;
  float fund_ = 0;
  int pointsSeen_ = 0;
};
