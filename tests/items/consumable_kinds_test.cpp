#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "engine/ui/controls/button.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/registry/registry.h"
#include "items/item/item_container.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

class ConsumableKinds : public Run {
 protected:
  static StoreMgr& Store() { return *StoreMgr::Instance(); }

  void Settle() {
    WaitUntil([] { return !Store().isAnim(); });
    Frames(2);
  }

  void BuyInTheShop(const std::string& id) {
    Wait(1.2f);
    Store().rougeItems.clear();
    Store().rougeItems[id] = Game().itemDics.Get(id).get();
    Store().SetStorePoint(5);
    Store().FreshCard(0, true);
    Settle();
    Store().OpenStore();
    Settle();
    for (int click = 0; click < 2; ++click) Click("Cards/0");
    Settle();
    Click("Shop/Continue");
    Settle();
    Player().MakeInvulnerable(1'000'000);
  }

  void Use(const std::string& id) {
    const int uses = UIManager::Instance()->QuickUsesLeft(id);
    Click("QuickItems/QuickItem");
    EXPECT_EQ(UIManager::Instance()->QuickUsesLeft(id), uses - 1);
  }

  /// Every stat and run modifier, in thousandths.
  static std::vector<int> Numbers() {
    std::vector<int> numbers;
    for (const StatName stat : kAllStats) numbers.push_back(Player().Stat(stat));
    for (int i = 0; i < kExtraStatCount; ++i) numbers.push_back(Round(1000 * Horde().GetSpecialValue(ExtraStat(i))));
    return numbers;
  }
};

TEST_F(ConsumableKinds, EachIsBoughtAndEitherGrantsSomethingForGoodOrIsUsedAndLeavesNothingBehind) {
  for (const std::string& id : Game().versionScobj->AddConsumables) {
    SCOPED_TRACE(id);
    Start({});
    std::vector<int> before = Numbers();
    BuyInTheShop(id);
    ASSERT_EQ(Horde().GetConsumableBuyCount(id), 1);
    const ItemScobj& config = *NeedConfig<ItemScobj>(id + "_sc");
    if (config.IsQuickUse) {
      // The shop rewards a first purchase, whatever it is.
      before = Numbers();
      Use(id);
    }
    Frames(47 * 20, 0.05f);
    // What counts stepped time is slow at that frame rate.
    if (id == "Item_Lantern") Wait(30);
    const bool paysAtItsEnd = id == "Item_monsterWave";
    EXPECT_EQ(Numbers() == before, config.IsQuickUse && !paysAtItsEnd);
    EXPECT_EQ(Player().m_item_mgr->Icons.Contains(id), config.AddSpecialText);
  }
}

TEST_F(ConsumableKinds, TheAttackingOnesHurtOrHoldACrowd) {
  for (const char* id : {"Item_StarPotion", "Item_lightningBook", "Item_fireBook", "Item_iceBook", "Item_spikeTrap",
                         "Item_bomb", "Item_laserBook"}) {
    SCOPED_TRACE(id);
    Start({});
    BuyInTheShop(id);
    std::vector<Rouge_Enemy*> crowd;
    for (int i = 0; i < 20; ++i)
      crowd.push_back(&Spawn("Enemy_zombie", {.at = DirectionOf(i * 137.f) * (i * 0.25f), .hp = 9999, .still = true}));
    Use(id);
    const auto struck = [](const Rouge_Enemy* enemy) { return enemy->Hp() < 9999 || enemy->IsSlower(); };
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::any_of(crowd, struck); }));
  }
}

TEST_F(ConsumableKinds, ATileLastsLongerWhenLaidAgainAndThenLeavesItsCellAsItWas) {
  const auto ground = [] { return GridCtrl::Instance()->GetGrid(Game().LastWalkablePos)->tag.Text(); };
  MovePlayer({0.5f, 0.5f});
  BuyInTheShop("Item_wall");
  Use("Item_wall");
  Wait(1);
  Use("Item_wall");
  Wait(42);
  EXPECT_EQ(ground(), "Wall");
  Wait(3);
  EXPECT_EQ(ground(), "Load");
}

}  // namespace
