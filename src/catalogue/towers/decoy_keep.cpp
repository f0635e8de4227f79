/*
 * Stands one decoy tower near the player's last walkable position and runs its life in two states,
 * intact and broken. While intact, each step tends repairs and takes at most one blow from the
 * nearest enemy in reach; at zero health the tower's mark on the grid is removed. While broken,
 * just the base item's step runs, until IntervalAction refills the health and sets the mark again.
 * OnAdd calls IntervalAction too, so the first build and a rebuild share one path.
 */
#include "combat/grid/grid_manager.h"
#include "core/scene/sorting_manager.h"
#include "core/sprite_animator.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kMainTowerParts("Item_mainTower", {""});

/// A keep that draws every enemy to itself until they break it. It is rebuilt after the interval.
class Item_mainTower_script final : public Rouge_Item {
  static constexpr int kHpPerLevel = 25;
  static constexpr float kScale = 3, kReach = 0.5f;
  static constexpr float kImmuneSeconds = 0.2f, kRepairSeconds = 2;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    const Vec2i cell = GridCtrl::Vec3ToVec2Int(GameMgr::Instance().LastWalkablePos);
    tPos = Vec2(cell) + Vec2(0.5f, -0.5f);
    tower = GetComponent<Spirate_player>();
    tower->Active(tPos, kScale);
    SortingMgr::Instance()->AddTransform(tower->node, 0);
    IntervalAction();
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    const int steps = IsMaxLevel() ? 2 : 1;
    MaxHP += steps * kHpPerLevel;
    armor += steps;
    if (!Isbreak) SetHealth(currentHp + kHpPerLevel);
  }

  void IntervalAction() override {
    UpdateStat();
    Isbreak = false;
    widget.SetFill(0);
    SetHealth(MaxHP);
    tower->ChangeTag(SpriteType::Run);
    GridCtrl::Instance()->SetTowerMod(tPos);
  }

  void OnUpadate(float deltaTime) override {
    if (Isbreak) return Rouge_Item::OnUpadate(deltaTime);
    Repair();
    if (ImmuneTimer > 0) {
      ImmuneTimer -= deltaTime;
    } else if (const Entity* enemy = NearestEnemy(tPos, kReach)) {
      // Armor takes off a flat amount but never the whole blow: with armor 3, damage 10 costs 7
      // health and damage 2 still costs 1.
      TakeBlow(std::max(1, enemy->Damage - armor));
    }
  }

  // At the top level, a full keep spends one period raising its maximum and the next filling it:
  // 200 of 200, 200 of 201, then 201 of 201.
  void Repair() {
    if ((RecoverTimer += Clock::Delta()) < kRepairSeconds) return;
    RecoverTimer = 0;
    if (!IsMaxLevel()) return;
    if (currentHp < MaxHP) return SetHealth(currentHp + 1);
    ++MaxHP;
  }

  void TakeBlow(int damage) {
    SetHealth(currentHp - damage);
    ImmuneTimer = kImmuneSeconds;
    Isbreak = currentHp <= 0;
    tower->ChangeTag(Isbreak ? SpriteType::Die : SpriteType::Hit);
    if (Isbreak) GridCtrl::Instance()->RemoveTowerMod();
  }

  void SetHealth(int value) { widget.SetNumber(currentHp = value); }

  Spirate_player* tower = nullptr;
  Vec2 tPos = kZero;
  int MaxHP = 50, currentHp = 0, armor = 0;
  float ImmuneTimer = 0, RecoverTimer = 0;
  bool Isbreak = false;
};
REGISTER_CLASS(Item_mainTower_script);

}  // namespace
