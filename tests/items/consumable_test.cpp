/*
 * Defines two small consumables with round numbers and checks how their effects start, lengthen,
 * add up and end. The tonic is used and wears off, while the stone is bought for good and counted
 * on a tile. The configs are added before the run starts, and tiles are counted against the number
 * found at that point, so what the HUD already shows does not matter.
 */
#include "items/consumables/consumable.h"

#include "engine/ui/text.h"
#include "items/item/item_container.h"
#include "support/run_test.h"

namespace {

// These take the ids of two shipped consumables, for the sake of their icons.
constexpr const char* kTonic = "Item_ironTonic";
constexpr const char* kStone = "Item_whetstone";
// The tonic lasts 2 seconds and gains 1 for a use while it runs. A stone gives 3 attack and 2
// experience.
constexpr const char* kConfigs = R"(
Item_ironTonic_sc:
  {class: ItemScobj, item_ID: Item_ironTonic, IsConsumable: true, item_dmg_tag: Consumable, IsQuickUse: true,
   EffectTime: 2, EffectReAddTime: 1, AddIcon: true, AddTempValue: true,
   TmppowerUpStatName: [stat_armor], TmppowerUpStatValue: [7], TmpEnemyPowerRate: 0.5,
   TmppowerUpCardName: [Melee, Ranged], TmppowerUpCardValue: [0.25, 0.75]}
Item_whetstone_sc:
  {class: ItemScobj, item_ID: Item_whetstone, IsConsumable: true, item_dmg_tag: Item, AddIcon: true,
   AddSpecialText: true, MinAddExp: 2, AddBaseValue: true, powerUpStatName: [stat_attack], powerUpStatValue: [3]}
)";

class Consumables : public Run {
 protected:
  void SetUp() override {
    AddContent(Table::ScriptableObjects, kConfigs);
    Start({});
    Game().consunables.insert({kTonic, kStone});
    // Tiles() subtracts this field, which is still 0 here, so the first call gives the plain
    // count.
    tilesBefore_ = Tiles();
  }

  static Rouge_Item_Mgr& Container() { return *Player().m_item_mgr; }
  static Consumable& NewTonic() {
    return dynamic_cast<Consumable&>(*Game().CreateItem(&Player(), &Container(), kTonic));
  }

  int Tiles() const {
    // Tiles are recognised by their running Countdown text, so a hidden or pooled one does not
    // count.
    const auto isTile = [](const Text* text) { return text->Running() && text->node->name == Name("Countdown"); };
    return std::ranges::count_if(Scene::Current().FindAll<Text>(), isTile) - tilesBefore_;
  }

 private:
  int tilesBefore_ = 0;
};

TEST_F(Consumables, ATimedEffectHasOneTileLastsAsLongEachTimeAndLeavesNothing) {
  Consumable& tonic = NewTonic();
  tonic.OnBuyItem();
  NewTonic().OnBuyItem();
  // Read after both purchases, so that the comparison covers the use and nothing that buying may
  // change.
  const int armor = Player().Armor();
  const float power = Horde().GetEnemyPower();
  const float ranged = Horde().GetTypeDmg(DamageType::Ranged);

  for (int use = 0; use < 2; ++use) {
    tonic.CheckUseItem();
    // Just short of the 2 seconds, and the 0.2 below goes just past them. The second round shows
    // that a used tonic starts again at its full length.
    Wait(1.9f);
    EXPECT_EQ(Tiles(), 1);
    EXPECT_EQ(Player().Armor(), armor + 7);
    EXPECT_FLOAT_EQ(Horde().GetTypeDmg(DamageType::Ranged), ranged + 0.25f);
    Wait(0.2f);
    EXPECT_EQ(Tiles(), 0);
    EXPECT_EQ(Player().Armor(), armor);
    EXPECT_FLOAT_EQ(Horde().GetEnemyPower(), power);
    EXPECT_FLOAT_EQ(Horde().GetTypeDmg(DamageType::Ranged), ranged);
  }
}

TEST_F(Consumables, AUseThroughAnyButtonLengthensTheRunningEffectByItemPower) {
  Horde().SetSpecialValues(ExtraStat::ItemPower, 1.5f);
  Consumable& running = NewTonic();
  running.CheckUseItem();
  NewTonic().CheckUseItem();
  // The first use gives 2 * 1.5 = 3 seconds and the second adds 1 * 1.5, although it comes through
  // another instance. No frame passes in between, so the timer is still at the full 4.5.
  EXPECT_FLOAT_EQ(running.item_timer, 4.5f);
  // A second use lengthens the effect but does not add its armor again, or this would be 14.
  EXPECT_EQ(Player().Armor(), 7);
}

TEST_F(Consumables, PurchasesAddUpOnOneCounterTile) {
  Container().AddItem(kStone);
  // Read after the first stone, so the two that follow add 6, whereas the experience counts all
  // three: 3 * 2 = 6.
  const int attack = Player().Attack();
  Container().AddItem(kStone);
  Container().AddItem(kStone);
  EXPECT_EQ(Player().Attack(), attack + 6);
  EXPECT_EQ(Game().Exp(), 6);
  EXPECT_EQ(Tiles(), 1);
  EXPECT_EQ(Container().Icons[kStone].Specialtext->Value(), "3");
  // A stone works at the moment it is bought and is not kept among the items held.
  EXPECT_EQ(Container().GetMyItem(kStone), nullptr);
}

}  // namespace
