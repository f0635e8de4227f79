/*
 * A boss that follows the direction of the grid cell it stands on, and raises GameLost when its
 * next step would enter the keep's cell. It announces itself to the tower panel when enabled and
 * withdraws the flag when a hit kills it. It depends on both the panel and the keep being in its
 * scene.
 */
#include "combat/grid/grid_manager.h"
#include "core/events/events.h"
#include "core/scene/map_needs.h"
#include "core/sprite_animator.h"
#include "enemies/bosses/boss.h"
#include "engine/scene/clock.h"
#include "tower/mode/defended_base.h"
#include "tower/mode/tower_panel.h"

namespace {

const MapNeeds kMapNeeds("Boss_TModSlime_scr", {"TowerModPanelCtrl", "TMod_MainManager"}, "Boss_TModSlime_scr");

/// The boss of a tower map. It only walks, takes no buffs, and loses the player the run if it reaches the keep.
class Boss_TModSlime_scr final : public Boss {
  void OnEnable() override {
    TakeStats("Boss_TModSlime_sc");
    Damage = 0;
    EnterFight();
    TowerModPanelCtrl::Instance()->Boss = this;
    TowerModPanelCtrl::Instance()->BossApear = true;
  }

  void OnUpdate(float deltaTime) override {
    if (IsDie()) return;
    AgeDmgText(Clock::Delta());

    const GridCtrl& grid = *GridCtrl::Instance();
    const Grid* here = grid.GetGrid(node->Position());
    if (!here) return;
    const Vec2 step = here->direction * MoveSpeed() * deltaTime;
    const Grid* next = grid.GetGrid(node->Position() + step);
    // Looks at the cell ahead before moving, so the boss halts at a blocked cell or the grid's
    // edge. This comes before the test for the keep, so the keep's cell has to be walkable for the
    // boss to reach it.
    if (!next || !next->Walkable()) return;
    if (next->vector2Int == TMod_MainManager::Instance()->EndPos) return Raise(Events::GameLost);

    CurrentDirection = Normalized(step);
    spirate_Player->SetFlip(step.x < 0);
    node->Move(step);
  }

  bool OnHit(const DmgInfoPtr& info) override {
    const bool survived = Boss::OnHit(info);
    // Must follow Boss::OnHit, which applies the hit. Only the flag is cleared here and the
    // panel's Boss pointer stays set, so check BossApear before using it.
    if (IsDie()) TowerModPanelCtrl::Instance()->BossApear = false;
    return survived;
  }

  void OnWounded(int damage, bool crit) override {
    ShowDamage(damage, crit);
    Flash();
  }
};
REGISTER_CLASS(Boss_TModSlime_scr);

}  // namespace
