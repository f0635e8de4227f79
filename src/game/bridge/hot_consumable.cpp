/*
 * Presents a game object's members, reached by name, as a consumable item, picking the Chinese or
 * the English text anew on each call.
 */
#include "game/bridge/hot_consumable.h"

#include "game/records/language.h"

namespace {

bool InChinese() { return CurrentLanguage() == Language::zh; }

}  // namespace

Hot_Consumable::Hot_Consumable(Members object)
    : obj(std::move(object)),
      OnBuyItemAction(obj.Bind<void()>("OnBuyItem")),
      GetDes(obj.Bind<std::string(bool)>("GetDescription")) {
  config_.item_ID = obj.Get<std::string>("ItemID");
  // Points into this object, so it lasts only as long.
  itemScobj = &config_;
}

std::string Hot_Consumable::GetItemName() const {
  return obj.Get<std::string>(InChinese() ? "ItemName" : "ItemName_En");
}

std::string Hot_Consumable::GetCardType() const {
  return obj.Get<std::string>(InChinese() ? "ItemCardType" : "ItemCardTypeEn");
}

// A description that was not bound gives an empty text.
std::string Hot_Consumable::GetItemLibraryDes() const { return GetDes ? GetDes(InChinese()) : ""; }
