/*
 * Keeps what one player owns during a run and passes purchases, ticks and the end of the run on to
 * the items. A purchase goes by its id to a consumable, to a level of an owned item or to a new
 * item, and each path tells the shop, HUD or listeners what they need. The constructor subscribes
 * to the events that end a run, and ClearAll ends the subscriptions, so a cleared container no
 * longer reacts to them.
 */
#include "items/item/item_container.h"

#include "combat/model/entity.h"
#include "enemies/manager/enemy_manager.h"
#include "game/bridge/update_code.h"
#include "game/hub/game_manager.h"
#include "game/hud/player_info.h"
#include "items/consumables/consumable.h"
#include "items/shop/store.h"

namespace {

/// Owning an item makes the shop offer more of its type.
constexpr int kTypeWeightPerItem = 5;

/// From half speed to double.
float HasteFrom(float attackSpeed) { return std::clamp(attackSpeed * 0.5f, -0.5f, 1.f); }

}  // namespace

Rouge_Item_Mgr::Rouge_Item_Mgr(Entity* owner) : user(owner) {
  Listen(Events::GameLost, {this, &Rouge_Item_Mgr::GameOver});
  Listen(Events::GameWon, {this, &Rouge_Item_Mgr::GameWin});
  Listen(Events::ReturnToMainPage, {this, &Rouge_Item_Mgr::ClearAll});
  Listen(Events::RestartGame, {this, &Rouge_Item_Mgr::ClearAll});
  const GameMgr& game = GameMgr::Instance();
  // If both styles are the same, a single entry is true.
  for (int i = 0; i < Count(IsStyle); ++i) IsStyle[i] = i == game.fightStyle || i == game.subFightStyle;
  if (auto tick = UpdateCode::Bind<void(float)>("ItemMgr", "UpdateHotItems")) UpdateHotItem = {this, std::move(tick)};
}

void Rouge_Item_Mgr::AddItem(Name id) {
  // Consumables are sorted out first because they are never entered in ItemDics, so the ownership
  // test below would not find them.
  if (GameMgr::Instance().consunables.contains(id.Text())) return BuyConsumable(id);
  if (ItemDics.Contains(id)) return LevelUpItem(id);
  AddNewItem(id);
}

void Rouge_Item_Mgr::BuyConsumable(Name id) {
  // A consumable that is still running is reused: buying it again calls OnBuyItem on the same
  // object.
  Consumable* consumable = UpdateConsumables.Get(id);
  if (!consumable) {
    consumable = dynamic_cast<Consumable*>(GameMgr::Instance().CreateItem(user, this, id.Text()));
    // Null when nothing was created or when the item is not a Consumable; the purchase then has no
    // effect.
    if (!consumable) return;
    StoreMgr* store = StoreMgr::Instance();
    if (store && EnemyCtrl::Instance()->GetConsumableBuyCount(id.Text()) == 0) {
      store->AddNewConsumable(consumable->itemScobj->item_dmg_tag);
    }
  }
  consumable->OnBuyItem();
}

void Rouge_Item_Mgr::AddNewItem(Name id) {
  Rouge_Item* item = GameMgr::Instance().CreateItem(user, this, id.Text());
  if (!item) return;
  // Entered before the HUD and the events, so that listeners already find it through GetMyItem.
  ItemDics[id] = item;
  if (PlayerInfoMgr* hud = PlayerInfoMgr::Instance()) hud->AddDamageIcon(item);
  Raise(Events::NewItemAdded, item);
  if (StoreMgr* store = StoreMgr::Instance()) store->AddNewTypeCard(item->itemScobj->item_dmg_tag, kTypeWeightPerItem);
  user->eventManager.TriggerEvent(EntityEvents::NewItemAdded, item);
}

void Rouge_Item_Mgr::LevelUpItem(Name id) {
  Rouge_Item* item = GetMyItem(id);
  if (!item || item->IsMaxLevel()) return;
  item->OnLevelUp();
  Raise(Events::ItemLevelUp, item);
  user->eventManager.TriggerEvent(EntityEvents::ItemLevelUp, item);
}

void Rouge_Item_Mgr::UpdateItem(float deltaTime) {
  // Attack speed 1 gives haste 0.5, so an item with SpeedModify 1 ticks at 1.5 times the normal
  // rate. An item with SpeedModify 0 ignores attack speed.
  const float haste = HasteFrom(user->AttackSpeed());
  for (int i = 0; i < Count(ItemDics); ++i) {
    Rouge_Item* item = ItemDics.At(i).second;
    item->OnUpadate((haste * item->itemScobj->SpeedModify + 1) * deltaTime);
  }
  // Consumables run on plain time, without haste. The index moves on only if the same consumable
  // still holds its place; otherwise the next one would be skipped.
  for (int i = 0; i < Count(UpdateConsumables);) {
    Consumable* consumable = UpdateConsumables.At(i).second;
    consumable->OnUpadate(deltaTime);
    // One that has ended has left its place to the next.
    if (i < Count(UpdateConsumables) && UpdateConsumables.At(i).second == consumable) ++i;
  }
  UpdateHotItem(deltaTime);
}

int Rouge_Item_Mgr::GetItemCount(Name id) const {
  const Rouge_Item* item = ItemCombines.Get(id);
  return item ? item->item_proj : 0;
}

void Rouge_Item_Mgr::EndRun(const GlobalEvent<const ItemTable&>& result) {
  // A copy, since a listener may change the table.
  const ItemTable items = ItemDics;
  // Before the result is raised, so that no event set off by a listener can call back into this
  // container and clear it halfway.
  StopListening(this);
  Raise(result, items);
  for (const auto& [id, item] : items) item->OnGameOver();
  ClearAll();
}

void Rouge_Item_Mgr::ClearAll() {
  StopListening(this);
  Summon_ClearProj = false;
  // The table is emptied before the first OnRemoved, so an item that looks at the container sees
  // no items, and a second ClearAll removes nothing twice.
  for (const auto& [id, item] : std::exchange(ItemDics, {})) item->OnRemoved();
}
