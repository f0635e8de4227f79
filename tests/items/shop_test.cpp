/*
 * Plays the shop through clicks, keys and direct calls, and checks its offers, prices, payouts and
 * panels. Offer replaces the random pool with a known one whose weights are zero, so the cards lie
 * in a fixed order and tests can address them by slot. Toggle opens or closes the shop, Buy clicks
 * a card twice, and both then wait in Settle until the animations are over. Results are read from
 * the store, from the game's records and from the texts on screen.
 */
#include <set>

#include "core/events/events.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/pages_ahead.h"
#include "engine/ui/text.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "game/registry/stat_names.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

using Ids = std::vector<std::string>;

const std::string kKnife = "Item_knife", kStar = "Item_shuriken", kFire = "Item_fireBall", kBats = "Item_bats";

class Shop : public Run {
 protected:
  void SetUp() override {
    Start({});
    SettingMgr::Instance().SetLanguage(Language::en);
    // The store can't be opened right from the start of a run. If it never becomes ready, this
    // assertion fails in SetUp and the test body is skipped.
    ASSERT_TRUE(WaitUntil([] { return Store().CanOpenStore; }));
  }

  static StoreMgr& Store() { return *StoreMgr::Instance(); }
  static UIManager& Hud() { return *UIManager::Instance(); }
  static ItemScobj& ConfigOf(const std::string& id) { return *NeedConfig<ItemScobj>(id + "_sc"); }

  void Settle() {
    ASSERT_TRUE(WaitUntil([] { return !Store().isAnim(); }));
    Frames(1);
  }

  void Toggle() {
    // The same call opens a closed store and closes an open one, so tests that call Toggle twice
    // end where they began.
    Store().OpenStore();
    Settle();
  }

  /// Deals from a pool of just these. They weigh nothing, so they come in this order; level n costs n points.
  void Offer(const Ids& ids) {
    Store().rougeItems.clear();
    for (const std::string& id : ids) {
      ItemScobj& config = ConfigOf(id);
      config.ItemWeight = {0, 0, 0, 0, 0};
      config.itemPoint = {1, 2, 3, 4, 5};
      // Adding the negative of the present value brings the tag to zero. Without this the tag
      // would still weigh in the draw although the item's own weights are zero.
      Store().AddNewTypeCardValue(config.item_dmg_tag, -Store().GetCardValue(config.item_dmg_tag));
      // The pool gets a bare pointer; Game().itemDics goes on holding the item.
      Store().rougeItems.Add(id, Game().itemDics.Get(id).get());
    }
    Store().FreshCard(0);
    Settle();
  }

  static Ids OnOffer() {
    Ids ids;
    for (int slot = 0; slot < StoreMgr::kOfferSize; ++slot) {
      // Empty slots are passed over, so a position in the result equals the slot number only while
      // there is no gap before it.
      if (const ShopCard* card = Store().CardAt(slot)) ids.push_back(card->item->GetItemID());
    }
    return ids;
  }

  void Buy(int slot) {
    // The first click selects the card and the second one buys it.
    for (int click = 0; click < 2; ++click) Click("Cards/" + std::to_string(slot));
    Settle();
  }
};

// The crown calls the knight, whom Meadow does not send: his pages are named while it is on offer, and after it is
// bought, and not once it has gone unbought. The knife's looks lie on a page of their own, named the same way.
TEST_F(Shop, TheOfferNamesThePagesThatBuyingItsItemsBringsWhileTheyAreOnOfferOrOnceBought) {
  const std::string knifePage = "item_knife";
  Offer({kKnife});
  EXPECT_EQ(NamedPages("offer"), Ids{knifePage});
  Offer({"Item_crown", kKnife});
  EXPECT_EQ(NamedPages("offer"), (Ids{"enemy_knight", knifePage}));
  Offer({kKnife});
  EXPECT_EQ(NamedPages("offer"), Ids{knifePage}) << "dealt again without it";

  Offer({"Item_crown", kKnife});
  Toggle();
  // Level 1 costs one point under Offer's prices, so these points are more than enough for the
  // crown.
  Store().ChangePt(3);
  Buy(0);
  ASSERT_EQ(OnOffer(), Ids{kKnife});
  Offer({kFire});
  EXPECT_EQ(NamedPages("offer"), Ids{"enemy_knight"}) << "bought";
  // This item comes without a purchase and while it is not on offer, yet its page has to be named
  // too.
  Store().AddItem(kKnife);
  EXPECT_EQ(NamedPages("offer"), (Ids{"enemy_knight", knifePage})) << "given";
}

TEST_F(Shop, EachMinuteOpensItAsSoonAsNoOtherPanelIsInTheWay) {
  Store().opensEachMinute = true;
  Input::Tap(Key::Tab);
  Frames(2);
  EXPECT_FALSE(Store().IsInStore) << "the key only closes it";

  // Fast play is switched on first so that closing can be seen to bring back a scale of 1.5 and
  // not plain 1.
  Click("FastPlay");
  // An open panel holds the shop back when the minute is reached. The opening is put off, not
  // dropped, and follows one frame after the panel has gone.
  Hud().SetCurrentPanel("DropItem");
  Hud().currentTime(60);
  Wait(0.2f);
  EXPECT_FALSE(Store().IsInStore);
  Hud().SetCurrentPanel({});
  Frames(1);
  ASSERT_TRUE(Store().IsInStore);
  EXPECT_EQ(Clock::Scale(), 0);
  EXPECT_EQ(TextAt("Shop/Points"), "PT:1");
  EXPECT_EQ(TextAt("Shop/Refresh/Value"), "x4");

  Settle();
  Input::Tap(Key::Tab);
  Wait(0.4f);
  EXPECT_EQ(Clock::Scale(), 1.5f);
  EXPECT_TRUE(Hud().CurrentPanel().Empty());
  Hit(Player(), Spawn("Enemy_zombie", {.still = true}), 10);
  EXPECT_EQ(Player().Hp(), 100) << "safe for a moment after closing";

  // This names the last minute of the run, at which the shop has to stay shut.
  Raise(Events::MinutePassed, Horde().GameTime / 60);
  Frames(2);
  EXPECT_FALSE(Store().IsInStore) << "the last minute ends the run instead";
}

TEST_F(Shop, ClosingPaysInterestAndForUnspentPointsUpToDoublingTheCoins) {
  Hud().currentTime(180);
  const struct {
    // At minute 3 the interest is 30 on 100 coins, and each unspent point adds 16, so two points
    // make 62. 101 coins earn 30.3, rounded up to 31. 20 coins with five points would earn 6 + 80
    // but get 20, since the payout can't exceed the coins held.
    int coins, points, paid;
  } cases[] = {{100, 0, 30}, {100, 2, 62}, {101, 0, 31}, {20, 5, 20}, {0, 3, 0}};
  for (const auto& [coins, points, paid] : cases) {
    Toggle();
    // Coins and points are set while the shop is open, because the closing Toggle is what pays on
    // them.
    Game().ChangeTempCopper(coins - Game().GetTempCopper());
    Store().SetStorePoint(points);
    Toggle();
    EXPECT_EQ(Game().GetTempCopper(), coins + paid) << coins << " coins, " << points << " points";
  }
}

TEST_F(Shop, PointsCostEverMoreCoinsAndRefreshesUseFreeOnesFirst) {
  Toggle();
  // The coins seem to cover four points, but the fourth costs 77. After 40, 50 and 62 there are 76
  // left, so the last click is refused and the single starting point has grown to 4.
  Game().ChangeTempCopper(40 + 50 + 62 + 76);
  for (int i = 0; i < 4; ++i) Click("BuyPoint");
  EXPECT_EQ(TextAt("BuyPoint/Value"), "76/77");
  EXPECT_EQ(Store().StorePoint(), 4);

  Store().SetRefreshPoint(1);
  Store().SetStorePoint(1);
  // The first refresh uses the free one and leaves the point alone, the second spends that point,
  // and the third finds neither and must leave the cards as they are.
  for (const int pointsLeft : {1, 0, 0}) {
    const ShopCard* before = Store().CardAt(0);
    const bool affordable = Store().StorePoint() > 0;
    Click("Shop/Refresh");
    Settle();
    EXPECT_EQ(Store().StorePoint(), pointsLeft);
    EXPECT_EQ(Store().CardAt(0) != before, affordable);
  }
  EXPECT_EQ(TextAt("Shop/Refresh/Value"), "-1PT");
}

TEST_F(Shop, ARefreshTurnsEveryCardOverInOneStrokeHidingTheFacesOneAfterAnother) {
  constexpr float kStep = 0.005f;
  Toggle();
  std::vector<const ShopCard*> cards;
  for (int slot = 0; slot < StoreMgr::kOfferSize; ++slot) cards.push_back(Store().CardAt(slot));
  // -1 means not seen yet. A time is written once, so later steps can't overwrite the first
  // sighting.
  std::vector<float> faceHidden(cards.size(), -1), gone(cards.size(), -1);
  Store().FreshCard(0);
  for (float seconds = kStep; seconds < 0.6f; seconds += kStep) {
    Frames(1, kStep);
    for (int k = 0; k < Count(cards); ++k) {
      if (faceHidden[k] < 0 && !cards[k]->face->node->Active()) faceHidden[k] = seconds;
      if (gone[k] < 0 && !Alive(cards[k]->node)) gone[k] = seconds;
    }
  }
  for (int k = 0; k < Count(cards); ++k) {
    // The faces vanish 0.02 seconds apart, the third at 0.24, while the cards are all gone at
    // 0.45. The tolerance allows for about two steps of the loop.
    EXPECT_NEAR(faceHidden[k], 0.2f + 0.02f * k, 0.011f) << k;
    EXPECT_NEAR(gone[k], 0.45f, 0.011f) << k;
  }
}

TEST_F(Shop, TheDrawFollowsTheWeightsAndNeverRepeatsAnItem) {
  Offer({kKnife, kStar, kFire});
  EXPECT_EQ(OnOffer(), (Ids{kKnife, kStar, kFire}));

  // The knife now weighs by its own weight and the fire ball by its tag. The shuriken still weighs
  // nothing, so it comes last, and the set collects the two orders that remain.
  ConfigOf(kKnife).ItemWeight[0] = 100;
  Store().AddNewTypeCardValue(ConfigOf(kFire).item_dmg_tag, 100);
  std::set<Ids> offers;
  for (int draw = 0; draw < 12; ++draw) {
    Store().FreshCard(0);
    Frames(4, 0.3f);
    offers.insert(OnOffer());
  }
  EXPECT_EQ(offers, (std::set<Ids>{{kKnife, kFire, kStar}, {kFire, kKnife, kStar}}));

  Offer({});
  EXPECT_EQ(OnOffer(), Ids{});
}

TEST_F(Shop, ASecondClickBuysIfPointsAndSlotsAllowAndFullSlotsPruneThePool) {
  Offer({kKnife, kStar, kFire});
  Toggle();
  Store().SetMaxItemSlot(1);
  Click("Cards/1");
  Click("Cards/0");
  EXPECT_EQ(Store().StorePoint(), 1) << "it only moved the selection";
  Click("Cards/0");
  Settle();
  EXPECT_EQ(Game().GetItemLevel(kKnife), 1);
  EXPECT_EQ(TextAt("Shop/Slots"), "Slot：1/1");
  // The one slot is taken, so items that would need another have left the pool, while the knife
  // stays for its next level.
  EXPECT_EQ(OnOffer(), Ids{kKnife});

  Buy(0);
  EXPECT_EQ(Game().GetItemLevel(kKnife), 1) << "no points";
  // Level 2 costs two of the three points. With the first level that makes 3 spent and 1 left, so
  // the bats could be paid for and fail for want of a slot.
  Store().ChangePt(3);
  Buy(0);
  EXPECT_EQ(Game().GetItemLevel(kKnife), 2) << "a level takes no slot";
  EXPECT_EQ(Store().costPt, 3);

  Offer({kBats});
  Buy(0);
  EXPECT_EQ(Game().GetItemLevel(kBats), 0) << "no slot";
  EXPECT_EQ(Store().StorePoint(), 1);
}

TEST_F(Shop, BuyingAnItemsTopLevelAsTheLastCardDealsOneWholeNewOffer) {
  Give(kKnife, 4);
  Offer({kKnife});
  // These two join the pool after the deal, so the knife is still the only card on the table when
  // it is bought.
  for (const std::string& id : {kStar, kFire}) Store().rougeItems.Add(id, Game().itemDics.Get(id).get());
  Toggle();
  Store().SetStorePoint(5);
  Buy(0);
  Wait(1);
  EXPECT_EQ(OnOffer().size(), 2u);
  // The cards are counted as nodes as well, since a second deal or a leftover card would show up
  // here.
  EXPECT_EQ(NodeAt("Cards").ChildCount(), 2);
}

TEST_F(Shop, WhatHappensWhileItIsClosedShowsOnTheCardsAndClearsTheSelection) {
  Offer({kKnife, kStar});
  // This selection is made while the shop is closed and must be forgotten by the time it opens.
  Store().OnClickCard(1);
  Store().AddItem(kKnife);
  Toggle();
  EXPECT_EQ(TextAt("Cards/0/Level"), "Lv1");
  EXPECT_EQ(TextAt("Cards/0/Price"), "2");

  Store().RemoveItem(kStar);
  Store().OnClickCard(1);
  // Neither slot holds a card now, so both clicks must pass without a purchase and leave the point
  // unspent.
  Store().OnClickCard(7);
  EXPECT_EQ(OnOffer(), Ids{kKnife});
  EXPECT_EQ(Store().StorePoint(), 1);
}

TEST_F(Shop, ClassesAndNewItemsWeighTheirTagsAndTheListsShowTheExactBonus) {
  Store().AddNewTypeCard(DamageType::Ranged, 5);
  EXPECT_EQ(Store().GetCardValue(DamageType::Ranged), 15 + 8 + 5);
  EXPECT_EQ(Store().GetCardValue(DamageType::Explosion), 5 + 2);
  Toggle();
  EXPECT_EQ(NodeAt("StatList").Child(4)->ChildAs<Text>(0)->Value(), "Haste: 4");
  EXPECT_EQ(NodeAt("ModifierList").Child(2)->ChildAs<Text>(0)->Value(), "Ranged: 105%");
}

TEST_F(Shop, AnOwnedItemHasATooltipAndAPageThatHidesAndComesBack) {
  const Rouge_Item& knife = Give(kKnife, 5);
  Toggle();
  const auto pageShown = [this] {
    Settle();
    // The page is shown and hidden by its scale, so it is measured after the animation has
    // settled.
    return NodeAt("InfoPage").Scale().x > 0.5f;
  };

  Click("Owned/" + kKnife);
  EXPECT_TRUE(pageShown());
  EXPECT_TRUE(TextAt("Tooltip/Text").ends_with("\nNext:" + StatNameDic::MaxLevelStr()));
  EXPECT_EQ(TextAt("InfoPage/Next"), "The level is maxum");
  Click("Owned/" + kKnife);
  EXPECT_FALSE(pageShown());
  Click("InfoArrow");
  EXPECT_TRUE(pageShown());
  EXPECT_EQ(TextAt("InfoPage/Name"), knife.GetItemName());
  EXPECT_FALSE(NodeAt("Tooltip").Active());
}

}  // namespace
