#pragma once

#include "combat/grid/cell_kind.h"
#include "enemies/fsm/state.h"

/// Follows the flow field, drifts with the wind, and turns back from what it cannot cross.
class FSM_Zombine_Walking : public FSMStat {
 public:
  void OnEnter() override;
  void OnUpdate(float deltaTime) override;

 protected:
  /// The next `moveDirection`: the share `turn` of the way to the cell's `flow`.
  virtual Vec2 Steer(Vec2 flow, float turn) const;

  Vec2 moveDirection = kZero;

 private:
  void TurnBack();

  CellVisit cell_;
};

/// Falls and fades away.
class FSM_Zombine_Die : public FSMStat {
 public:
  void OnEnter() override;

 protected:
  /// Ends the enemy's life when nothing is left to see.
  void FadeAway(float seconds);
};
