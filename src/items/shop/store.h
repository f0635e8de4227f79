#pragma once

#include <array>
#include <string>

#include "combat/model/damage_type.h"
#include "core/singletons.h"
#include "engine/base/enum_array.h"
#include "engine/base/handler.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"

class AttributePanel;
class Button;
class OwnedItems;
class Rouge_Item;
class SetBGM;
class ShopCard;
class Text;

/// The shop, which opens at every minute of a run and sells items for points. It keeps the pool that its offers and the
/// chests draw from, and the budget of item slots. The game stands still while it is open, so it moves in real time.
class StoreMgr final : public SingletonMonoDes<StoreMgr> {
 public:
  static constexpr int kOfferSize = 4;

  void Describe(Fields& fields) override;
  void Init() override;
  void OnStart() override;
  void OnFrame() override;

  /// Opens it, or closes it. Ignored during an animation, or while another panel is open.
  void OpenStore();

  int StorePoint() const { return storePoint; }
  /// A decrease counts as spent.
  void SetStorePoint(int value);
  void ChangePt(int value) { SetStorePoint(storePoint + value); }
  /// Free refreshes.
  int RefreshPoint() const { return refreshPoint; }
  void SetRefreshPoint(int value);
  int CurrentItemSlot() const { return curItemSlot; }
  void SetCurrentItemSlot(int value);
  int MaxItemSlot() const { return maxItemSlot; }
  void SetMaxItemSlot(int value);
  /// One point and one free refresh for coins, at a rising price.
  void BuyPt();
  int BuyPTRequireCoin() const { return BuyPtCoin; }

  /// Gives the player the item, or its next level, for nothing and without taking a slot.
  void AddItem(const std::string& id);
  /// Keeps the pages that the item draws from loaded for the rest of the run: as it is bought or given, or earlier,
  /// once it is known to come.
  void KeepPagesOf(const std::string& id);
  /// Takes the id out of the pool and off the offer.
  void RemoveItem(const std::string& id);
  /// The slots that one more of it would take: none for a consumable, or for an item that is owned.
  static int SlotsNeededBy(const Rouge_Item& item);
  /// Leaves only consumables and owned items in the pool, and only owned items on offer.
  void OnItemPoolFull();

  /// Replaces the offer, for `price` free refreshes or else points. Ignored during an animation, unless forced.
  void FreshCard(int price, bool force = false);
  /// Selects the card; a second click buys it.
  void OnClickCard(int slot);
  /// Null for a slot whose card is gone.
  ShopCard* CardAt(int slot) const { return slot >= 0 && slot < kOfferSize ? Cards[slot] : nullptr; }

  /// The reward for a new item of this tag: a small bonus, and `weight` more for the tag in the draw.
  void AddNewTypeCard(DamageType tag, int weight);
  /// The same for the first purchase of a consumable.
  void AddNewConsumable(DamageType tag);
  void AddNewTypeCardValue(DamageType tag, int weight) { TypeCardExtraRate[tag] += weight; }
  int GetCardValue(DamageType tag) const { return TypeCardExtraRate[tag]; }

  /// While any of its animations runs, the shop ignores all input.
  bool isAnim() const { return animations_ > 0; }
  /// Counts as an animation for that long, and then calls `then`.
  void Animate(int milliseconds, Handler<> then = {});

  /// The prototypes that can still be drawn, by id.
  OrderedMap<std::string, Rouge_Item*> rougeItems;
  const OrderedMap<std::string, Rouge_Item*>& RougeItems() const { return rougeItems; }
  /// The points spent in this run.
  int costPt = 0;
  bool IsInStore = false;
  /// True from the run's second second.
  bool CanOpenStore = false;
  /// False keeps the minutes from opening it.
  bool opensEachMinute = true;
  /// The slots have been full, so the pool has been pruned.
  bool hasFull = false;

  Button* RefreshCardBtn = nullptr;
  Button* CloseStoreBtn = nullptr;
  Button* BuyPtBtn = nullptr;

 private:
  void Stock();
  void AddClassWeights();
  void OnPlayerLevelUp();
  void OnTimePass(int minute);
  bool MayOpenOrClose() const;
  void Open();
  void Close();
  void PayInterest() const;
  void OnCoinChanged(int coins);
  void ShowPointPrice() const;
  void ShowSlots() const;

  void FreshCards();
  void CreateCard(Rouge_Item* item, int slot);
  void CheckBuyCard(int slot);
  /// Empties the slot, and gives the card that it held.
  ShopCard* TakeCard(int slot);
  void FinishPurchase(ShopCard* card);
  void RedrawIfSoldOut();
  /// Names the atlas pages that the items on offer, and those bought, may draw (`$offer` in a map's pages), so that
  /// they are loaded ahead and let go once no item that needs them is on offer or bought.
  void NameOfferedPages() const;

  Node* CardContent = nullptr;
  Text* PtText1 = nullptr;
  Text* PtText2 = nullptr;
  Text* RefreshText = nullptr;
  Text* ItemSlotText = nullptr;
  Text* CoinText = nullptr;
  Text* buyPtText = nullptr;
  AttributePanel* playerAPanelCh = nullptr;
  OwnedItems* ownedItems = nullptr;
  SetBGM* music = nullptr;
  /// Where it waits while closed.
  Vec2 orignalPos = kZero;

  int storePoint = 0;
  int refreshPoint = 0;
  int curItemSlot = 0;
  int maxItemSlot = 15;
  int BuyPtCoin = 40;
  /// Extra weight in the draw, by tag.
  EnumArray<DamageType, int, kDamageTypeCount> TypeCardExtraRate;

  std::array<ShopCard*, kOfferSize> Cards{};
  /// -1 for none.
  int SelectCardIndex = -1;
  /// The start items have been given and the first offer dealt.
  bool stocked_ = false;
  bool redrawPending_ = false;
  /// The pages that the items bought in this run draw from.
  std::vector<std::string> boughtPages_;
  int animations_ = 0;
  /// Minutes whose opening has had to wait for another panel or an animation.
  int openingsDue_ = 0;
};
