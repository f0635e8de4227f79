/*
 * Brings the player into the run in two stages: the component and its stats at once, the map grid
 * after a short delay. The character's base stat and powerUpStat must be chosen beforehand, as
 * InitStat dereferences the latter.
 */
#include "combat/grid/grid_manager.h"
#include "core/loop/timers.h"
#include "game/bridge/update_code.h"
#include "game/hub/game_manager.h"
#include "game/registry/registry.h"
#include "items/item/item.h"
#include "items/item/item_container.h"
#include "player/character/player.h"

namespace {

/// By then the map's obstacles and the player stand where they belong.
constexpr int kMapBuildDelayMs = 200;

}  // namespace

void GameMgr::InitPlayer(Node* body) {
  m_MaxExp = VersionScobj::GetExp(Level);
  player = body->Add<Rouge_Player>();
  InitStat();
  After(kMapBuildDelayMs, {this, &GameMgr::PlacePlayerOnMap});
  // Comes after InitStat, so the update code receives a player whose stats are set.
  UpdateCode::InitPlayer(player);
  GetHurtSummary = 0;
}

void GameMgr::InitStat() { player->OnInitialized(currentBaseStat, *powerUpStat); }

void GameMgr::PlacePlayerOnMap() {
  // The run may have ended during the delay.
  if (!player) return;
  LastWalkablePos = PlayerPosition = player->node->Position();
  GridCtrl::Instance()->InitMap();
}

int GameMgr::GetItemLevel(const std::string& id) const {
  const Rouge_Item* item = player ? player->m_item_mgr->GetMyItem(id) : nullptr;
  return item ? item->item_cur_level : 0;
}
