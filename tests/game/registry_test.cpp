/*
 * Starts a game on content written inline and checks which items its registry ends up with, what
 * text it composes for them and what it logs or reports. Content has to be added before StartUp or
 * Boot, because that is when it is read. The description is tested both through the registry and
 * by calling AutoItemDes on a hand-built config.
 */
#include "game/registry/registry.h"

#include "game/records/settings.h"
#include "game/registry/consumable_text.h"
#include "game/registry/stat_names.h"
#include "items/item/item_config.h"
#include "support/game_test.h"

namespace {

using Registry = GameTest;

// The rate of -0.2 is printed as -20.0% and luck's zero still appears as +0, while the tiny
// EnemiesTimeScale of 0.0005 leaves nothing in the text.
TEST_F(Registry, AConsumableNeedsNoClassAndIsDescribedFromItsConfig) {
  AddContent(Table::ScriptableObjects, R"(
    version_sc: {class: VersionScobj, maxSlot: 15, AddConsumables: [Item_pie]}
    Item_pie_sc:
      {class: ItemScobj, item_ID: Item_pie, IsConsumable: true, InGameDes: 馅饼, InGameDesEn: A pie, MaxBuyCount: 3,
       EnemyPowerRate: -0.2, EnemiesTimeScale: 0.0005, AddBaseValue: true,
       powerUpStatName: [stat_luck], powerUpStatValue: [0], powerUpCardName: [Melee], powerUpCardValue: [0.1]}
  )");
  Game().StartUp();
  const VersionScobj& registry = *Game().versionScobj;
  EXPECT_TRUE(Game().itemDics.Contains("Item_pie"));
  EXPECT_EQ(registry.GetItemDescription("Item_pie"),
            "馅饼\n[可购买3次]\n怪物强度-20.0%  幸运 +0    “近战”伤害+10.0%    ");
  SettingMgr::Instance().SetLanguage(Language::en);
  EXPECT_EQ(registry.GetItemDescription("Item_pie"),
            "A pie\n[Available for purchase 3 times]\nThe power of enemies-20.0%  Luck +0  “Melee”Damage+10.0%    ");
  // An id that this version_sc does not list gets an empty description.
  EXPECT_EQ(registry.GetItemDescription("Item_knife"), "");
}

TEST_F(Registry, AModifierWithoutAValueIsLeftOutOfTheDescriptionAndTheItemNamedInTheLog) {
  Game().StartUp();
  ItemScobj pie;
  pie.item_name = "馅饼";
  pie.InGameDesEn = "A pie";
  pie.AddBaseValue = true;
  pie.powerUpSpecialName = {ExtraStat::LifeSteal, ExtraStat::DamageBouns};
  // Two modifiers share one value, so DamageBouns is the one without. Adding the second value
  // below must silence the log.
  pie.powerUpSpecialValue = {0.5f};
  std::string text;
  EXPECT_EQ(LogOf([&] { text = AutoItemDes(pie, *Game().statName, Language::en); }), "馅饼\n");
  EXPECT_EQ(text.find(Game().statName->GetExtraStatName(ExtraStat::DamageBouns, Language::en)), std::string::npos);
  pie.powerUpSpecialValue.push_back(0.1f);
  EXPECT_EQ(LogOf([&] { AutoItemDes(pie, *Game().statName, Language::en); }), "");
}

TEST_F(Registry, AnItemWithoutAClassIsReportedAtItsLineAndLeftOut) {
  // The line breaks matter: AddItems stands on the third line, which is the line the expected
  // error names.
  AddContent(Table::ScriptableObjects,
             "version_sc:\n  {class: VersionScobj, maxSlot: 15,\n   AddItems: [Item_nothing]}");
  EXPECT_EQ(ErrorsOf([&] { Boot(); }),
            "inline.yaml:3: AddItems: the item Item_nothing has no class Item_nothing_script");
  EXPECT_TRUE(Game().itemDics.empty());
}

}  // namespace
