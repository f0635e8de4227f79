/*
 * Buying applies the config's values at once, while using a timed item banks seconds in item_timer
 * and enters this instance in mgr->UpdateConsumables under its id. That entry decides whether the
 * next press starts an effect or lengthens the running one. The countdown leads to OnEnd, which
 * takes away the entry, the temporary values and the tile, so that the instance can start afresh.
 */
#include "items/consumables/consumable.h"

#include "enemies/manager/enemy_manager.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "items/item/item_container.h"

void Consumable::WhenBuyItem() {
  item_cur_level = 1;
  if (UIManager* hud = UIManager::Instance(); hud && itemScobj->IsQuickUse) {
    hud->AddQuickItem(GetItemID(), itemScobj->UseCount, this);
  }
  GrantExperience();
  itemScobj->ChangeValue(user);
  // Quick-use items get these in OnUseItem instead, so a purchase and its use don't apply them
  // twice.
  if (!itemScobj->IsQuickUse) itemScobj->ChangeTempValue(user);
  if (itemScobj->AddIcon) AddIcon();
  CountPurchase();
}

void Consumable::GrantExperience() const {
  if (itemScobj->MinAddExp <= 0) return;
  GameMgr& game = GameMgr::Instance();
  // MinAddExp is a floor: with 5 and a rate of 0.25, an m_MaxExp of 200 gives 50, and one of 8
  // gives 5.
  game.ChangeExp(std::max(itemScobj->MinAddExp, Cut(itemScobj->AddExpRate * game.m_MaxExp)));
}

void Consumable::CountPurchase() {
  EnemyCtrl* run = EnemyCtrl::Instance();
  run->AddConsumableBuyCount(GetItemID());
  const int purchases = run->GetConsumableBuyCount(GetItemID());
  if (itemScobj->AddIcon && itemScobj->AddSpecialText) widget.SetLevel(purchases);
  if (purchases >= itemScobj->MaxBuyCount) LeaveShop();
}

bool Consumable::CheckUseItem() {
  // The button may belong to another instance than the one that is running.
  if (Consumable* running = mgr->UpdateConsumables.Get(GetItemID())) {
    running->OnReUseItem();
  } else {
    OnUseItem();
  }
  return true;
}

void Consumable::OnUseItem() {
  constexpr float kShortestEffect = 0.01f;
  // Applied only at the start, since a repeat goes to OnReUseItem; the single removal in OnEnd
  // matches it.
  if (itemScobj->IsQuickUse) itemScobj->ChangeTempValue(user);
  if (itemScobj->EffectTime <= kShortestEffect) return;
  Lengthen(itemScobj->EffectTime);
  AddIcon();
  AddUpdate();
}

void Consumable::OnReUseItem() { Lengthen(itemScobj->EffectReAddTime); }

void Consumable::Lengthen(float seconds) {
  maxTime += seconds * ItemPower();
  item_timer += seconds * ItemPower();
}

void Consumable::OnEnd() {
  mgr->UpdateConsumables.Erase(GetItemID());
  itemScobj->RemoveTmpValue(user);
  RemoveIcon();
  item_timer = 0;
  maxTime = kIdleMaxTime;
}

bool Consumable::Reuse() const { return mgr->UpdateConsumables.Contains(GetItemID()); }

void Consumable::AddUpdate() { mgr->UpdateConsumables.Add(GetItemID(), this); }

void Consumable::UpdateIcon(float deltaTime) {
  UpdateIcon(item_timer, maxTime);
  item_timer -= deltaTime;
  if (item_timer <= 0) OnEnd();
}

void Consumable::UpdateIcon(float time, float max) { widget.ShowCountdown(time, max); }

void Consumable::AddIcon() {
  widget = mgr->Icons.Get(GetItemID());
  widget.Show(GetItemID());
  // Stored back so that the next instance of this id picks up the same tile.
  mgr->Icons[GetItemID()] = widget;
}

void Consumable::RemoveIcon() {
  mgr->Icons.Get(GetItemID()).Remove();
  mgr->Icons.Erase(GetItemID());
  widget = {};
}
