/*
 * Makes consumables by name and connects them to the player. Purchase counts and running
 * consumables both live in `player`, so replacing it clears both, and requests to the HUD and the
 * shop go out as its actions.
 */
#include "update/item_manager.h"

#include "update/consumable.h"
#include "update/types.h"

namespace HotUpdate::ItemMgr {

using Player::player;

Members InitItem(const std::string& ID) {
  const Members* type = GetType(ID.c_str());
  const auto create = type ? type->Bind<std::shared_ptr<HotConsumable>()>("New") : nullptr;
  // `ID` names both the class and, with "_sc" added, its config.
  const ConfigText config = Host::GetScriptableObject(ID + "_sc");
  if (!create || config.empty()) return {};
  const HotStatName hotStat(Host::GetScriptableObject("HotStatName_sc"));
  return create()->OnInit(HotConsumable_sc(config), hotStat);
}

void UpdateHotItems(float deltaTime) {
  // A copy, since one that ends leaves the table.
  const auto running = player.currentUpdateItems;
  // The copied pointers also keep a consumable alive while its own `OnEnd` erases it.
  for (const auto& [id, consumable] : running) consumable->OnUpdate(deltaTime);
}

void BuyItem(const std::string& ID, int max) {
  // Counts start at 0: with a `max` of 3, the third purchase removes the item.
  if (++player.ItemBuyCount[ID] >= max) RemoveItemFromStore(ID);
}

void RemoveItemFromStore(const std::string& ID) { player.InvokeAction("RemoveItemFromStore", {ID}); }

Host::Widget AddItemCD() {
  const Host::Widget tile("UI/ItemCD");
  player.InvokeAction("AddItemCD", {tile.object});
  return tile;
}

void AddQuickItem(const Parameters& parames) { player.InvokeAction("AddQuickItem", parames); }
void OnEndItem(const Parameters& parames) { player.InvokeAction("OnEndItem", parames); }

void AddUpdateItems(const std::string& ID, std::shared_ptr<HotConsumable> hotConsumable) {
  player.currentUpdateItems.emplace(ID, std::move(hotConsumable));
}

void RemoveUpdateItems(const std::string& ID) { player.currentUpdateItems.erase(ID); }
bool HasUpdateConsumable(const std::string& ID) { return player.currentUpdateItems.contains(ID); }

}  // namespace HotUpdate::ItemMgr
