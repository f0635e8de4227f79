/*
 * Runs the keep of a tower map. OnStart takes the health from the tower panel and shows it, and
 * shortly afterwards the keep's position becomes the grid's target. From then on OnFrame checks
 * about ten times a second for arrivals, updates the display and raises GameLost when the health
 * is below zero.
 */
#include "tower/mode/defended_base.h"

#include "combat/grid/grid_manager.h"
#include "combat/model/entity.h"
#include "core/events/events.h"
#include "core/loop/timers.h"
#include "core/scene/map_needs.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "game/records/settings.h"
#include "items/item/targets.h"
#include "tower/mode/tower_panel.h"

REGISTER_CLASS(TMod_MainManager);

namespace {

/// The keep takes its health from the tower panel.
const MapNeeds kMapNeeds("TMod_MainManager", {"TowerModPanelCtrl"}, "TMod_MainManager");

}  // namespace

void TMod_MainManager::OnStart() {
  // By then the grid has been built.
  constexpr int kSettleMs = 300;
  const TowerModPanelCtrl* controller = TowerModPanelCtrl::Instance();
  if (!controller) LogError("a defended base needs a TowerModPanelCtrl in its scene");

  // Without a panel the health is 1 and not 0, because ShowHp divides by MaxHp.
  Hp = MaxHp = controller ? controller->MaxHp : 1;
  mPos = node->Position();
  HpSlider = node->Child(1)->ChildAs<Bar>(0);
  HpText = node->Child(1)->ChildAs<Text>(1);
  ShowHp();
  After(kSettleMs, {this, &TMod_MainManager::BecomeTheTarget});
}

void TMod_MainManager::BecomeTheTarget() {
  GridCtrl::Instance()->SetTowerMod(mPos);
  EndPos = GridCtrl::Vec3ToVec2Int(mPos);
}

void TMod_MainManager::OnFrame() {
  constexpr float kCheckSeconds = 0.1f;
  if (SettingMgr::Instance().TimeScale() <= 0) return;
  timer += Clock::Delta();
  if (timer < kCheckSeconds) return;
  // Keeps the remainder instead of starting from zero: 0.13 seconds leave 0.03 for the next check.
  timer -= kCheckSeconds;

  TakeArrivals();
  ShowHp();
  // Zero still holds: with 100 points it is the 101st arrival that loses the run.
  if (Hp < 0) Raise(Events::GameLost);
}

void TMod_MainManager::TakeArrivals() {
  constexpr float kReach = 1;
  constexpr int kFatal = 9'999'999;
  for (Entity* arrival : EnemiesInCircle(mPos, kReach, Targets::kCapacity)) {
    if (arrival->entityType != EntityType::Enermy) continue;
    --Hp;
    const DmgInfoPtr record = NewDmgInfo(kFatal, false, 0, DamageType::Special, nullptr, 0, 0, true, 1);
    record->dmg_baseDmg = 9;
    arrival->OnHit(record);
  }
}

void TMod_MainManager::ShowHp() const {
  HpText->Set(Format("{0}/{1}", Hp, MaxHp));
  HpSlider->Show(static_cast<float>(Hp) / MaxHp);
}
