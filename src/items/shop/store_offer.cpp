// The pool, the draw and the purchase.
#include <algorithm>
#include <vector>

#include "core/audio/audio_manager.h"
#include "engine/base/random.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/pages_ahead.h"
#include "game/hub/game_manager.h"
#include "items/item/item.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"

namespace {

// These waits outlast the cards' own movements: the flip takes 450 ms, the deal 100 ms and the
// sale 250 ms. Shorten them below that and the next step would cut a movement off.
constexpr int kFlipMs = 540;
constexpr int kDealMs = 120;
constexpr int kPurchaseMs = 550;
/// The entry of a map's page list that stands for the pages of the items on offer and bought.
constexpr char kOfferedPages[] = "offer";

bool Owned(const std::string& id) { return GameMgr::Instance().GetItemLevel(id) > 0; }

/// Up to `count` different items, by weight. Each draw takes the first whose running total reaches the roll.
std::vector<Rouge_Item*> Draw(const OrderedMap<std::string, Rouge_Item*>& pool, int count) {
  struct Lot {
    Rouge_Item* item = nullptr;
    int weight = 0;
  };
  std::vector<Lot> lots;
  int total = 0;
  for (const auto& [id, item] : pool) total += lots.emplace_back(Lot{item, item->GetWeight()}).weight;

  std::vector<Rouge_Item*> drawn;
  while (Count(drawn) < count && !lots.empty()) {
    // With weights 5, 3 and 2 and a roll of 6, the first lot leaves a roll of 1, and the second is
    // taken. The walk stops at the last lot at the latest, so it never runs off the end. If no
    // weight is left, the first lot is taken.
    int roll = total > 0 ? RandomInt(0, total) : 0;
    auto lot = lots.begin();
    while (lot + 1 != lots.end() && lot->weight < roll) roll -= (lot++)->weight;
    drawn.push_back(lot->item);
    // The total must shrink with the list to keep later rolls in range. Erasing the lot is what
    // keeps the drawn items different.
    total -= lot->weight;
    lots.erase(lot);
  }
  return drawn;
}

}  // namespace

void StoreMgr::FreshCard(int price, bool force) {
  // Both checks come before the payment, so a refused refresh costs nothing.
  if (!stocked_ || redrawPending_ || (isAnim() && !force)) return;
  if (refreshPoint < price && storePoint <= 0) return;
  // Free refreshes go first, and a point is taken only when there are none. A price of 0 changes
  // neither.
  refreshPoint > 0 ? SetRefreshPoint(refreshPoint - price) : ChangePt(-price);

  if (CardContent->ChildCount() == 0) return FreshCards();
  for (int slot = 0; slot < kOfferSize; ++slot) {
    if (ShopCard* card = TakeCard(slot)) card->FlipAway();
  }
  // Every slot is empty during the flip, which RedrawIfSoldOut would take for a sold-out offer.
  // This flag stops even a forced call from starting a second deal.
  redrawPending_ = true;
  Animate(kFlipMs, {this, &StoreMgr::FreshCards});
}

void StoreMgr::FreshCards() {
  redrawPending_ = false;
  // Cards that are still on their way out must not push the new ones aside.
  for (Node* leaving : CardContent->Children()) leaving->SetActive(false);
  const std::vector<Rouge_Item*> drawn = Draw(rougeItems, kOfferSize);
  // A pool with fewer than four items leaves the last slots empty.
  for (int slot = 0; slot < Count(drawn); ++slot) CreateCard(drawn[slot], slot);
  if (!drawn.empty()) Animate(kDealMs);
}

void StoreMgr::CreateCard(Rouge_Item* item, int slot) {
  Node* card = InstantiateResource("UI/ItemCard", CardContent);
  card->name = std::to_string(slot);
  Cards[slot] = card->Get<ShopCard>();
  Cards[slot]->Deal(item);
  // This reads the item of each card, so it has to follow Deal, which sets it.
  NameOfferedPages();
  Cards[slot]->face->clicked.Add({this, [this, slot] { OnClickCard(slot); }});
}

ShopCard* StoreMgr::TakeCard(int slot) {
  // Otherwise the next card dealt into this slot would count as selected, and a single click would
  // buy it.
  if (SelectCardIndex == slot) SelectCardIndex = -1;
  ShopCard* card = std::exchange(Cards[slot], nullptr);
  NameOfferedPages();
  return card;
}

void StoreMgr::NameOfferedPages() const {
  std::vector<std::string> pages = boughtPages_;
  for (const ShopCard* card : Cards) {
    if (card) std::ranges::copy(card->item->itemScobj->pagesAhead, std::back_inserter(pages));
  }
  NamePages(kOfferedPages, std::move(pages));
}

void StoreMgr::KeepPagesOf(const std::string& id) {
  const std::shared_ptr<Rouge_Item> item = GameMgr::Instance().itemDics.Get(id);
  if (!item) return;
  bool added = false;
  for (const std::string& page : item->itemScobj->pagesAhead) {
    if (std::ranges::find(boughtPages_, page) != boughtPages_.end()) continue;
    boughtPages_.push_back(page);
    added = true;
  }
  // The list is named again only if it grew; a further level of an item that is already kept
  // changes nothing.
  if (added) NameOfferedPages();
}

void StoreMgr::OnClickCard(int slot) {
  if (isAnim() || !CardAt(slot)) return;
  if (slot == SelectCardIndex) return CheckBuyCard(slot);
  // With nothing selected the index is -1, for which CardAt gives null.
  if (ShopCard* before = CardAt(SelectCardIndex)) before->SetSelected(false);
  SelectCardIndex = slot;
  Cards[slot]->SetSelected(true);
}

int StoreMgr::SlotsNeededBy(const Rouge_Item& item) {
  return item.IsConsumable() || Owned(item.GetItemID()) ? 0 : item.GetRequireSlotCount();
}

void StoreMgr::CheckBuyCard(int slot) {
  const Rouge_Item& item = *Cards[slot]->item;
  const int price = item.GetRequirePoint();
  // Taken before AddItem, after which the item would count as owned and need no slots.
  const int slots = SlotsNeededBy(item);
  // With 14 of 15 slots taken, an item that needs 2 is refused. One that needs none passes even
  // when the slots are full.
  if (storePoint < price || (slots > 0 && curItemSlot + slots > maxItemSlot)) return PlaySfx(Sfx::Error);

  // The pages are kept before TakeCard names the list without this card, so they do not drop out
  // of it in between.
  KeepPagesOf(item.GetItemID());
  ShopCard* card = TakeCard(slot);
  Animate(kPurchaseMs, {this, [this, card] { FinishPurchase(card); }});
  SetCurrentItemSlot(curItemSlot + slots);
  ChangePt(-price);
  PlaySfx(Sfx::Success);
  AddItem(item.GetItemID());
  card->Sell();
}

void StoreMgr::FinishPurchase(ShopCard* card) {
  Destroy(card->node);
  // The pruning runs once, at the first purchase that finds the slots full. It ends with its own
  // check for an empty offer, hence the return.
  if (curItemSlot >= maxItemSlot && !std::exchange(hasFull, true)) return OnItemPoolFull();
  RedrawIfSoldOut();
}

void StoreMgr::RemoveItem(const std::string& id) {
  rougeItems.Erase(id);
  for (int slot = 0; slot < kOfferSize; ++slot) {
    if (Cards[slot] && Cards[slot]->item->GetItemID() == id) Destroy(TakeCard(slot)->node);
  }
  RedrawIfSoldOut();
}

void StoreMgr::OnItemPoolFull() {
  // The loop walks a copy, because it erases from the pool itself.
  for (const auto& [id, item] : OrderedMap(rougeItems)) {
    if (!GameMgr::Instance().consunables.contains(id) && !Owned(id)) rougeItems.Erase(id);
  }
  for (int slot = 0; slot < kOfferSize; ++slot) {
    if (Cards[slot] && !Owned(Cards[slot]->item->GetItemID())) Destroy(TakeCard(slot)->node);
  }
  RedrawIfSoldOut();
}

void StoreMgr::RedrawIfSoldOut() {
  // Forced, since RemoveItem may empty the offer while an animation runs, and free of charge.
  if (std::ranges::count(Cards, nullptr) == kOfferSize) FreshCard(0, true);
}
