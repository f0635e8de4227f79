/*
 * Copies an item's names and level-up texts out of its config and files the result with the save
 * manager under the item's id.
 */
#include "game/registry/item_description.h"

#include "game/records/save_data.h"
#include "items/item/item_config.h"

void ItemDescription::OutItemDes(const ItemScobj& item) {
  ItemID = item.item_ID;
  ItemMaxLevel = item.item_max_level;
  ItemName.insert(ItemName.end(), {item.item_name, item.item_name_en, item.item_name_zh_tw});
  for (std::vector<std::string> texts : {item.item_All_Des, item.item_All_Des_en, item.item_All_Des_zh_tw}) {
    // A maximum level of 5 gives 4 texts; 0 or 1 still gives one.
    texts.resize(std::max(ItemMaxLevel - 1, 1));
    ItemPowerUpTexts.push_back(std::move(texts));
  }
  SaveDataManager::Instance().items.Add(ItemID, *this);
}
