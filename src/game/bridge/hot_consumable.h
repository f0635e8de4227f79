#pragma once

#include <string>

#include "items/consumables/consumable.h"
#include "update/members.h"

/// The shop's prototype of a consumable in the update code, which answers every question about it. The shop can offer
/// one, but not sell it: the item container makes its consumables from the game's own configs.
class Hot_Consumable final : public Consumable {
 public:
  explicit Hot_Consumable(Members object);

  const std::string& GetItemID() const override { return config_.item_ID; }
  bool IsConsumable() const override { return true; }
  int GetRequireSlotCount() const override { return 0; }
  int GetWeight() const override { return obj.Get<int>("ItemWeight"); }
  int GetRequirePoint() const override { return obj.Get<int>("RequirePt"); }
  std::string GetItemName() const override;
  std::string GetCardType() const override;
  std::string GetItemLibraryDes() const override;
  std::string GetItemDes(int /*level*/) const override { return GetItemLibraryDes(); }
  void OnBuyItem() override {
    if (OnBuyItemAction) OnBuyItemAction();
  }

  const Members obj;
  // Its operations, bound once. Either may be missing.
  const std::function<void()> OnBuyItemAction;
  const std::function<std::string(bool)> GetDes;

 private:
  /// Blank but for the id, for those who read an item's config directly.
  ItemScobj config_;
};
