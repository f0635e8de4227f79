#pragma once

#include <memory>
#include <string>

#include "update/host.h"
#include "update/player.h"

/// Makes the update code's consumables, counts their purchases and ticks the running ones.
namespace HotUpdate::ItemMgr {

/// What the game may know of a new consumable of the class `ID`. Empty when that class or its config is missing.
Members InitItem(const std::string& ID);
void UpdateHotItems(float deltaTime);

/// The purchase that reaches `max` takes it out of the shop.
void BuyItem(const std::string& ID, int max);
void RemoveItemFromStore(const std::string& ID);
/// A new tile in the HUD's strip.
Host::Widget AddItemCD();
void AddQuickItem(const Parameters& parames);
void OnEndItem(const Parameters& parames);

// The running consumables.
void AddUpdateItems(const std::string& ID, std::shared_ptr<HotConsumable> hotConsumable);
void RemoveUpdateItems(const std::string& ID);
bool HasUpdateConsumable(const std::string& ID);

}  // namespace HotUpdate::ItemMgr
