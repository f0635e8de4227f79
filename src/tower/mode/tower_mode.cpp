// How a tower map differs from any other run, and the drive of its towers.

#include <ranges>

#include "core/events/events.h"
#include "core/loop/timers.h"
#include "core/scene/map_needs.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/ui/pointer.h"
#include "game/hub/game_manager.h"
#include "game/registry/registry.h"
#include "items/shop/store.h"
#include "player/character/player.h"
#include "tower/mode/tower_panel.h"
#include "tower/tower.h"

namespace {

/// A tower map is won or lost at its keep.
const MapNeeds kMapNeeds("the tower mode", {"TMod_MainManager"}, "TowerModPanelCtrl");

}  // namespace

void TowerModPanelCtrl::Init() {
  SingletonMonoDes::Init();
  GameMgr::Instance().TowerGameMode = true;
  Listen(Events::GameLost, {this, &TowerModPanelCtrl::OnGameOver});
  Listen(Events::GameWon, {this, &TowerModPanelCtrl::OnGameOver});
}

void TowerModPanelCtrl::OnStart() {
  // By then the player and the shop have set themselves up.
  constexpr int kSettleMs = 300;
  InitAllTower();
  After(kSettleMs, {this, &TowerModPanelCtrl::ChangeTheRun});
}

// Undoes Init. The mode flag lives in the game manager and would otherwise carry over into the
// next run, and the listeners are bound to this object, so they must go before it does.
void TowerModPanelCtrl::OnDestroy() {
  GameMgr::Instance().TowerGameMode = false;
  StopListening(this);
  SingletonMonoDes::OnDestroy();
}

// Meant to run once per map: these changes add to what is there, so a second call would stack. A
// store with 12 item slots is left with 8.
void TowerModPanelCtrl::ChangeTheRun() {
  constexpr int kStartingPoints = 8, kSlotsLost = 4;
  constexpr float kQuarter = 0.25f;
  const GameMgr& game = GameMgr::Instance();
  game.player->AddCritDmg(-0.5f);
  game.player->AddLifeRegeneration(2);

  StoreMgr* store = StoreMgr::Instance();
  store->ChangePt(kStartingPoints);
  store->SetMaxItemSlot(store->MaxItemSlot() - kSlotsLost);
  for (const std::string& id : game.versionScobj->RemoveItemInTowerGame) store->RemoveItem(id);

  EnemyCtrl* horde = EnemyCtrl::Instance();
  horde->ChangeSpecialValues(ExtraStat::GaindExp, kQuarter);
  horde->ChangeSpecialValues(ExtraStat::DropGold, kQuarter);
  horde->ChangeSpecialValues(ExtraStat::DamageBouns, -kQuarter);
  horde->ChangeSpecialValues(ExtraStat::DamageReduction, kQuarter);
  horde->ChangeEnemyPower(kQuarter);
  horde->ChangeEnemySpawnSpeed(kQuarter);
}

void TowerModPanelCtrl::OnFrame() {
  // The towers get their time from here. With TowerSpdBouns at 1.5, a frame of 0.02 seconds counts
  // as 0.03 for them, and a step of zero skips them altogether.
  if (const float step = Clock::Delta() * TowerSpdBouns; step > 0) {
    for (const auto& [base, tower] : TowerDics | std::views::reverse) tower->OnUpdate(step);
  }
  if (isOpen) {
    // While the panel is open only the right button is heard here. When it is shut, a left click
    // on the UI is not passed on to a base beneath it.
    if (Input::Pressed(Key::MouseRight)) ClosePanel();
  } else if (Input::Pressed(Key::MouseLeft) && !PointerOverUi()) {
    OpenBaseUnderPointer();
  }
}

// The result screen has the lock and the time scale from here on.
void TowerModPanelCtrl::OnGameOver() {
  // Never reset here: it stops OnClickTowerBase from opening a view, and OnClosed from giving back
  // the lock and the time scale if a view was still sliding.
  runEnded_ = true;
  for (Node* shown : {EmptyPanel, FullPanel, circleIndicator}) {
    // The circle is null until InitAllTower has made it.
    if (shown) shown->SetActive(false);
  }
}

int TowerModPanelCtrl::Standing(const std::string& towerId) const {
  // Counts afresh on each call, so there is no tally to keep in step. A sold tower drops out at
  // once, as SellTower erases its entry.
  return static_cast<int>(
      std::ranges::count_if(TowerDics, [&](const auto& built) { return built.second->ID == towerId; }));
}
