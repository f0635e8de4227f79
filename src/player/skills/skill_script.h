#pragma once

// What nearly every skill's script uses. Only for .cpp files.

#include "core/input/input_manager.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "game/hub/game_manager.h"
#include "items/item/item_script.h"
#include "player/character/player.h"
#include "player/skills/skill.h"
#include "player/skills/skill_card.h"
#include "player/skills/skill_config.h"

inline const PoolKey kShockEffect = ObjectPool::Impact("shieldImpact");
