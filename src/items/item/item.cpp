/*
 * Runs an item's life and keeps the books on its damage. InitItem ties it to owner, container and
 * config and then calls OnAdd; after that, ticks fill item_timer until IntervalAction is due, and
 * refresh the stats once a second. The shop's questions are answered from the config, the level
 * held by GameMgr and the store, so they need no owner. Damage totals feed mgr->SumDamage, against
 * which an item's share is measured.
 */
#include "items/item/item.h"

#include "core/geometry/directions.h"
#include "core/input/input_manager.h"
#include "engine/base/log.h"
#include "game/hub/game_manager.h"
#include "items/item/item_container.h"
#include "items/item/targets.h"
#include "items/shop/store.h"
#include "player/character/player.h"

namespace {

constexpr int kAgeStepMs = 100;
constexpr float kStatRefreshSeconds = 1;
/// A quicker cool-down would only flicker on the HUD.
constexpr float kShortestShownInterval = 0.21f;

/// The entry for `level`, or the last one.
int EntryFor(const std::vector<int>& list, int level) {
  // The empty case is settled first because clamp needs a valid range. For {10, 20, 30}, level 5
  // gives 30 and level -1 gives 10.
  return list.empty() ? 0 : list[std::clamp(level, 0, Count(list) - 1)];
}

}  // namespace

void Rouge_Item::InitItem(Entity* owner, Rouge_Item_Mgr* container, const ItemScobj* config) {
  // A second pass would start another age timer and run OnAdd again.
  if (IsInit) return;
  IsInit = true;
  Every(kAgeStepMs, {this, [this] { item_ExsitTime += kAgeStepMs / 1000.f; }});
  itemScobj = config;
  user = owner;
  mgr = container;
  player = dynamic_cast<Rouge_Player*>(owner);
  // Comes last so that overrides find owner, container and config in place.
  OnAdd();
}

void Rouge_Item::OnAdd() {
  ComputeFirstStats();
  widget.Show(GetItemID());
  item_cur_level = 1;
}

void Rouge_Item::OnUpadate(float deltaTime) {
  if (busy) return;
  item_timer += deltaTime;
  if (interval >= kShortestShownInterval) widget.ShowCountdown(interval - item_timer, interval);
  if (item_timer >= interval) {
    // The overshoot is kept: 0.52 of 0.5 leaves 0.02. Subtracting before the action also means
    // that a RetryAfter inside it is not undone.
    item_timer -= interval;
    IntervalAction();
  }
  RefreshEverySecond(deltaTime);
}

void Rouge_Item::RefreshEverySecond(float deltaTime) {
  if ((updateTimer += deltaTime) < kStatRefreshSeconds) return;
  updateTimer -= kStatRefreshSeconds;
  UpdateStat();
}

void Rouge_Item::OnLevelUp() {
  if (IsMaxLevel()) return;
  ++item_cur_level;
  // Tested again after the step: with a maximum of 5, going from 4 to 5 ends the offers.
  if (IsMaxLevel()) LeaveShop();
  widget.SetLevel(item_cur_level);
  UpdateStat();
}

void Rouge_Item::BusyFor(int milliseconds) {
  busy = true;
  After(milliseconds, [this] { busy = false; });
}

bool Rouge_Item::IsConsumable() const {
  return itemScobj->item_dmg_tag == DamageType::Consumable || itemScobj->item_dmg_tag == DamageType::Item;
}

int Rouge_Item::GetRequireSlotCount() const { return itemScobj->IsConsumable ? 0 : itemScobj->item_slot; }

int Rouge_Item::GetWeight() const {
  const int level = itemScobj->IsConsumable ? 0 : GameMgr::Instance().GetItemLevel(GetItemID());
  StoreMgr* store = StoreMgr::Instance();
  return EntryFor(itemScobj->ItemWeight, level) + (store ? store->GetCardValue(itemScobj->item_dmg_tag) : 0);
}

int Rouge_Item::GetRequirePoint() const {
  const int level = GameMgr::Instance().GetItemLevel(GetItemID());
  // This only logs; EntryFor still answers with the last entry, or 0 for an empty list.
  if (level >= Count(itemScobj->itemPoint)) LogInfo("{0}", GetItemID());
  return EntryFor(itemScobj->itemPoint, level);
}

void Rouge_Item::LeaveShop() const {
  if (StoreMgr* store = StoreMgr::Instance()) store->RemoveItem(GetItemID());
}

void Rouge_Item::SetValue(int total) {
  if (total <= item_CaseDamage) return;
  // The argument is the new sum, not an increase: going from 100 to 130 adds 30. The difference
  // has to be taken before item_CaseDamage is overwritten.
  if (mgr) mgr->SumDamage = SaturatingAdd(mgr->SumDamage, total - item_CaseDamage);
  item_CaseDamage = total;
}

float Rouge_Item::GetDmgRate() const { return mgr ? Share(item_CaseDamage, mgr->SumDamage) : 0; }

// Unlike GetDmgRate, this and GetItemCount need the container that InitItem sets.
bool Rouge_Item::HasCombineItem(Name id) const { return mgr->ItemCombines.Contains(id); }

int Rouge_Item::GetItemCount(Name id) const { return mgr->GetItemCount(id); }

Vec2 Rouge_Item::UserPosition() const { return user->Position(); }

Vec2 Rouge_Item::MoveDir() {
  const InputMgr* input = InputMgr::Instance();
  return input ? input->MoveDir() : kRight;
}

Vec2 Rouge_Item::AutoDir(Vec2 startPos, float radius) {
  const Entity* enemy = NearestEnemy(startPos, radius);
  return enemy ? AimAt(startPos, enemy) : MoveDir();
}

Vec2 Rouge_Item::RotateAround(Vec2 dir, float angle) { return StaticFunc::RotateAround(dir, angle); }
