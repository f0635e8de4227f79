#pragma once

// What nearly every enemy's states use. Only for .cpp files.

#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "core/geometry/layers.h"
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "enemies/enemy.h"
#include "enemies/fsm/common_states.h"
#include "enemies/fsm/state_machine.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"

inline Vec2 PlayerPosition() { return GameMgr::Instance().PlayerPosition; }

/// What the wind adds to an enemy's velocity.
inline Vec2 WindOn(const Entity& enemy) { return GridCtrl::Instance()->GetWind() / enemy.Grip(); }

/// Its heading, brought as far toward `wanted` as its turning allows in a step.
inline Vec2 TurnedToward(const Entity& enemy, Vec2 wanted) {
  return Lerp(enemy.CurrentDirection, wanted, enemy.TurnSpeed());
}
