/*
 * Checks the player's distance on each frame, without the magnet, and applies its gains before
 * going back to the pool.
 */
#include "combat/pickups/heal_drop.h"

#include "core/geometry/static_func.h"
#include "core/pool/object_pool.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

void DropHeal::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(HealValue, MinHealValue, StatName, Value);
  fields.Check(StatName.size() == Value.size(), "Value", "needs one for each of StatName");
}

void DropHeal::OnFrame() {
  constexpr float kReach = 1;
  Rouge_Player* player = GameMgr::Instance().player;
  if (!player || Clock::Scale() <= 0 || Distance(player->Position(), node->Position()) > kReach) return;

  // Raised before the heal, so that the share is taken from the new maximum. The halving is in
  // whole numbers: 5 adds 2.
  player->AddMaxHp(MinHealValue / 2);
  player->HealHp(HealValue, nullptr);
  // Stops at the shorter list, so unequal lengths cannot read past an end.
  for (std::size_t i = 0; i < std::min(StatName.size(), Value.size()); ++i) player->AddStat(StatName[i], Value[i]);
  ReturnToPool(this);
}

REGISTER_CLASS(DropHeal);
