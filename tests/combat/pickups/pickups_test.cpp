/*
 * Drops coins, souls, food and chests into a full run, and sets up a shrine, to check when each
 * takes effect and what it gives. Drops are taken from the pool, set up and only then activated.
 * Results show in the copper total, the player's stats, the store and the clock, so tests compare
 * copper with its value beforehand. Distances and waits are chosen to fall just before or just
 * after a pickup's own limits.
 */
#include "combat/pickups/chest.h"
#include "combat/pickups/coins.h"
#include "combat/pickups/heal_drop.h"
#include "combat/pickups/soul.h"
#include "core/pool/object_pool.h"
#include "engine/scene/clock.h"
#include "game/hud/ui_manager.h"
#include "items/item/item_config.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

class Item_prize_script final : public Rouge_Item {};
REGISTER_CLASS(Item_prize_script);

struct Pickups : Run {
  static Node* DropCoin(Vec2 at, int worth) {
    auto* coin = TakePooled<Collect_Coin>(PoolKey("coin2"));
    // With start, centre and end in one point the coin's flight goes nowhere, so it lands exactly
    // where the test wants it.
    coin->StartPos = coin->CenterPos = coin->EndPos = at;
    coin->Duration = 10;
    coin->SetValue(worth);
    coin->node->SetActive(true);
    return coin->node;
  }

  template <class T>
  static Node* DropOnPlayer(Name asset) {
    Node* drop = TakePooled<T>(PoolKey::FromBundle(asset))->node;
    drop->SetPosition(Player().Position());
    drop->SetActive(true);
    return drop;
  }

  static StoreMgr& Store() { return *StoreMgr::Instance(); }
};

}  // namespace

TEST_F(Pickups, ACoinCannotBeTakenUntilItHasLandedAndIsWorthAtLeastOne) {
  const int coins = Game().GetTempCopper();
  DropCoin(kZero, 0);
  DropCoin({8, 0}, 7);
  Wait(0.6f);
  EXPECT_EQ(Game().GetTempCopper(), coins);
  Wait(1.5f);
  // The coin worth 0 counts as 1, and 1 + 7 = 8.
  EXPECT_EQ(Game().GetTempCopper(), coins + 8);
}

TEST_F(Pickups, ACoinExpiresUnlessTheMagnetHasIt) {
  const int coins = Game().GetTempCopper();
  // The two coins lie on opposite sides and have different worths, so the total tells which one
  // was taken.
  const Node* lost = DropCoin({-18, 0}, 100);
  DropCoin({18, 0}, 3);
  Wait(10.4f);
  // Shortly after its 10 s the coin is still there, so the player can still reach the other one.
  // Moving to x = 9 lets the magnet save that coin while this one goes.
  EXPECT_TRUE(lost->Active());
  MovePlayer({9, 0});
  Wait(1.5f);
  EXPECT_FALSE(lost->Active());
  EXPECT_EQ(Game().GetTempCopper(), coins + 3);
}

TEST_F(Pickups, ALineCoinSlidesToItsPlaceAndIsWorthOneFiveOrTwentyFiveByItsLevel) {
  AddContent(Table::Resources, R"(Prefabs/LineCoin: {active: false, SpriteRenderer: {sprite: coin},
                                    CircleCollider: {radius: 0.2, solid: false}, LineCoin: {}})");
  // Level 7 lies past the last step and must still give 25.
  for (const auto& [level, worth] : {std::pair{0, 1}, {1, 5}, {2, 25}, {7, 25}}) {
    const int coins = Game().GetTempCopper();
    auto* coin = TakePooled<LineCoin>(PoolKey("LineCoin"));
    coin->Init(level, {0, 6}, kZero, 0.5f, 10);
    // Halfway through the 0.5 s slide from (0, 6) the coin must still be above its goal and not
    // yet collectable.
    Wait(0.25f);
    EXPECT_GT(coin->Position().y, 0);
    EXPECT_EQ(Game().GetTempCopper(), coins) << "not taken before it has landed";
    Wait(1);
    EXPECT_EQ(Game().GetTempCopper(), coins + worth) << level;
  }
}

TEST_F(Pickups, ASoulCallsBackWhenTakenAndAgesByTheFramesWhateverItsStep) {
  AddContent(Table::Resources, R"(Prefabs/Soul: {active: false, SpriteRenderer: {sprite: coin},
                                    CircleCollider: {radius: 0.2, solid: false}, collect_soul: {exsitTime: 1}})");
  const auto release = [](Vec2 at) {
    auto* soul = TakePooled<collect_soul>(PoolKey("Soul"));
    soul->node->SetPosition(at);
    soul->node->SetActive(true);
    return soul;
  };
  collect_soul* fading = release({-20, 0});
  for (int frame = 0; frame < 100 && !fading->HasDie; ++frame) {
    // The step passed in is zero, so only the frames of 0.02 s can age the soul. Its 1 s takes
    // about 50 of them, and the limit of 100 keeps a soul that never ages from hanging the test.
    fading->OnUpdate(0);
    Frames(1, 0.02f);
  }
  EXPECT_TRUE(fading->HasDie) << "a second of frames ends it";

  collect_soul* taken = release({4, 0});
  std::vector<collect_soul*> heard;
  taken->action = {taken, [&](collect_soul* soul) { heard.push_back(soul); }};
  taken->ReadyToCollect();
  for (int frame = 0; frame < 150 && heard.empty(); ++frame) {
    // A soul that is already dead gets no further updates.
    if (!taken->HasDie) taken->OnUpdate(0.02f);
    Frames(1, 0.02f);
  }
  EXPECT_EQ(heard, std::vector{taken});
}

TEST_F(Pickups, FoodRaisesTheMaximumHealsAndAddsItsStatOnce) {
  AddContent(Table::GameObjects,
             "Meal: {active: false, DropHeal: {HealValue: 0.5, MinHealValue: 5, StatName: [stat_luck], Value: [3]}}");
  Player().SetHp(10);
  DropOnPlayer<DropHeal>("Meal");
  Frames(5);
  EXPECT_EQ(Player().MaxHp(), 102);
  // The maximum rises to 102 before the healing, which is half of the new maximum: 10 + 51 = 61.
  // Staying on for five frames must not apply the meal twice.
  EXPECT_EQ(Player().Hp(), 61);
  EXPECT_EQ(Player().Luck(), 3);
}

TEST_F(Pickups, AChestWithNothingToGiveLetsPlayGoOn) {
  // With no items left in the store the chest has nothing to offer. It must still go away and
  // leave the clock running.
  Store().rougeItems.clear();
  const Node* chest = DropOnPlayer<DropItem>("ChestObj");
  Frames(3);
  EXPECT_FALSE(chest->Active());
  EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(Pickups, AChestHoldsTheGameThenGrantsAndChargesSlotsOnlyForANewItem) {
  Wait(1.5f);
  AddContent(Table::ScriptableObjects, "Item_prize_sc: {class: ItemScobj, item_ID: Item_prize, item_slot: 2}");
  const std::string id = "Item_prize";
  Item_prize_script prototype;
  prototype.itemScobj = NeedConfig<ItemScobj>(id + "_sc");
  Store().rougeItems.clear();
  Store().rougeItems[id] = &prototype;
  // Two chests raise the item to level 2, but its 2 slots are charged only the first time.
  const int slots = Store().CurrentItemSlot() + 2;

  DropOnPlayer<DropItem>("ChestObj");
  DropOnPlayer<DropItem>("ChestObj");
  Wait(0.2f);
  // While a chest is holding the game the store must refuse to open. Nothing has been granted yet
  // at this point.
  Store().OpenStore();
  EXPECT_FALSE(Store().IsInStore);
  EXPECT_EQ(Clock::Scale(), 0);
  EXPECT_EQ(Game().GetItemLevel(id), 0);

  // The wait is long enough for both chests to finish one after the other, even though the clock
  // is stopped when it starts.
  const std::string error = ErrorsOf([&] { Wait(4.8f); });
  // The item is made up for this test and its config names no icon, so an error that mentions the
  // icon is accepted.
  EXPECT_TRUE(error.empty() || error.find("Icon_Item_prize") != std::string::npos) << error;
  EXPECT_EQ(Game().GetItemLevel(id), 2);
  EXPECT_EQ(Store().CurrentItemSlot(), slots);
  EXPECT_EQ(Clock::Scale(), 1);
  EXPECT_FALSE(UIManager::Instance()->NullPanel->Active());
}

TEST_F(Pickups, TheShrineChargesAndThenPulsesWhileThePlayerStays) {
  Build("{base: GodnessStone, position: [10, -1]}");
  const Rouge_Enemy& near = Spawn("Enemy_zombie", {.at = {13, 0}, .hp = 100, .still = true});
  const Rouge_Enemy& far = Spawn("Enemy_zombie", {.at = {15, 0}, .hp = 100, .still = true});
  Player().SetHp(50);
  Wait(0.1f);
  MovePlayer({6.1f, 0});
  // The first pulse comes between 3.8 s and 4.2 s after the player steps close. It takes 25 from
  // the enemy 3 units to the side, misses the one 5 units away and heals the player by 3.
  Wait(3.8f);
  EXPECT_EQ(near.Hp(), 100);
  Wait(0.4f);
  EXPECT_EQ(near.Hp(), 75);
  EXPECT_EQ(far.Hp(), 100);
  EXPECT_EQ(Player().Hp(), 53);

  MovePlayer(kZero);
  // Three seconds away from the stone must bring no more healing.
  Wait(3);
  EXPECT_EQ(Player().Hp(), 53);
}
