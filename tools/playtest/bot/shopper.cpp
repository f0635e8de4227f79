/*
 * Works the shop with at most one click per call. Act first finishes a card picked on the previous
 * call; otherwise it presses BuyPtBtn while the coins suffice, then goes for the card that
 * ChooseCard ranks highest, then a refresh, and closes the shop when none of these applies. A card
 * takes two calls, and selected_ carries its slot from one to the next.
 */
#include "playtest/bot/shopper.h"

#include <string_view>

#include "engine/ui/controls/button.h"
#include "game/hub/game_manager.h"
#include "items/item/item.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"
#include "playtest/driver.h"

namespace {

constexpr int kMostClicksPerVisit = 120;
/// A card that appeals less is worth a free refresh.
constexpr float kWorthBuying = 1.2f;

/// What sets enemies alight. Wildfire only spreads a burn that another item lit, so without one it does nothing.
constexpr std::string_view kBurners[] = {"Item_Flamethrower", "Item_fireBall", "Item_mushroom", "Item_slimeFamily",
                                         "Item_superFireBook"};
const Name kWildfire = "Item_fireSpread";

bool Attacks(const Rouge_Item& item) {
  if (item.itemScobj->item_basedmg[0] <= 0) return false;
  if (item.GetItemID() != kWildfire) return true;
  return std::ranges::any_of(kBurners,
                             [](std::string_view id) { return GameMgr::Instance().GetItemLevel(std::string(id)) > 0; });
}

}  // namespace

void Shopper::Act() {
  StoreMgr& store = *StoreMgr::Instance();
  if (store.isAnim()) return;
  // The exchange empties selected_ as it reads it, so a pick is followed up once and a card that
  // has gone by then falls through to a fresh choice.
  if (const ShopCard* card = store.CardAt(std::exchange(selected_, -1))) {
    Driver::Click(card->face->node);
    return;
  }

  const Button* button = store.CloseStoreBtn;
  // The second click on a card returns before this, so a purchase counts once. The 121st count
  // leaves the close button in place, and closing starts the count again.
  if (++clicks_ > kMostClicksPerVisit) {
    // It has had enough.
  } else if (GameMgr::Instance().GetTempCopper() >= store.BuyPTRequireCoin()) {
    button = store.BuyPtBtn;
  } else if ((selected_ = ChooseCard()) >= 0) {
    button = store.CardAt(selected_)->face;
  } else if (store.StorePoint() > reserve && (store.RefreshPoint() > 0 || store.StorePoint() > reserve + 3)) {
    // With a reserve of 0 and no free refresh, 4 points are enough to pay for one and 3 are not.
    button = store.RefreshCardBtn;
  }
  if (button == store.CloseStoreBtn) clicks_ = 0;
  Driver::Click(button->node);
}

int Shopper::ChooseCard() {
  const StoreMgr& store = *StoreMgr::Instance();
  int best = -1;
  // With a free refresh at hand, an attacking item at 1.7 or more clears the bar of 1.2, while an
  // unowned one that does not attack needs a whim above 0.5.
  float bestAppeal = store.RefreshPoint() > 0 ? kWorthBuying : 0;
  for (int slot = 0; slot < StoreMgr::kOfferSize; ++slot) {
    if (!store.CardAt(slot)) continue;
    const Rouge_Item& item = *store.CardAt(slot)->item;
    const int slots = StoreMgr::SlotsNeededBy(item);
    // An item that needs no slot fits even when the slots are full.
    const bool fits = slots == 0 || store.CurrentItemSlot() + slots <= store.MaxItemSlot();
    if (!fits || item.GetRequirePoint() > store.StorePoint() - reserve) continue;
    if (const float appeal = Appeal(item); appeal > bestAppeal) best = slot, bestAppeal = appeal;
  }
  return best;
}

float Shopper::Appeal(const Rouge_Item& item) {
  const float whim = random_.Float(0, 1);
  if (item.IsConsumable()) return whim + (StoreMgr::Instance()->hasFull ? 0.6f : 0);
  const bool owned = GameMgr::Instance().GetItemLevel(item.GetItemID()) > 0;
  return whim + 0.7f + (Attacks(item) ? 1 : 0) + (owned ? 0.7f : 0);
}
