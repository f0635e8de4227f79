/*
 * Gives the player a scripted probe item and checks its stats, timers, damage rolls, credit, texts
 * and hooks. The fixture adds the probe's config before it starts the run, because the item is
 * built from that text, and then keeps a pointer to the item it was given. The tests change stats
 * of the player or the horde, call the probe or its container directly or raise game events, and
 * read the outcome from the probe's fields and counters. The last test starts no run and stands on
 * the bare engine fixture.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/records/settings.h"
#include "items/item/item_container.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

/// Counts what happens to it.
class Item_probe_script final : public Rouge_Item {
 public:
  void IntervalAction() override { ++actions; }
  void OnGameOver() override { ++gameOvers; }
  void OnDamageTarget(const DmgInfoPtr&) override {
    ++hitsHeard;
    // The hook puts itself to rest after counting. The 500 are milliseconds, so a second hit at
    // once goes unheard and one after 0.6 seconds is heard.
    Rest(Hook::OnDamageTarget, 500);
  }

  int actions = 0;
  int gameOvers = 0;
  int hitsHeard = 0;
};
REGISTER_CLASS(Item_probe_script);

// The lists have one entry for each of the three levels, while a single number serves all of them.
// item_All_Des_en has just two, because level 1 is described by InGameDesEn.
constexpr const char* kProbe = R"(
Item_probe_sc:
  class: ItemScobj
  item_ID: Item_knife # for its icon
  item_dmg_tag: Special
  item_max_level: 3
  item_basedmg: [10, 20, 30]
  item_critDamage: 1.5
  item_knockBack: [-2, -4, -10]
  item_range: 4
  item_interval: 1
  item_count: [1.5, 2.5, 3]
  SpeedModify: 0.5
  InGameDes: 探针
  InGameDesEn: Probes.
  item_All_Des_en: [Two, Three]
)";

class Items : public Run {
 protected:
  void SetUp() override {
    AddContent(Table::ScriptableObjects, kProbe);
    Start({});
    // The cast to a reference throws if the item was built with another script, so no test goes on
    // with a wrong probe.
    probe = &dynamic_cast<Item_probe_script&>(Give("Item_probe"));
  }

  static Rouge_Item_Mgr& Container() { return *Player().m_item_mgr; }

  Item_probe_script* probe = nullptr;
};

TEST_F(Items, StatsFollowTheLevelAndTheOwnerWithinTheirLimits) {
  EXPECT_EQ(probe->item_proj, 2);
  Give("Item_probe", 2);
  EXPECT_EQ(probe->item_proj, 2) << "2.5 rounds to even";

  Player().SetAttack(33);
  Player().AddAttackRange(40);
  Player().AddProjCount(30);
  // Nine levels are asked for and three exist. Level 3 lists 30 damage, range 4 and knock-back
  // -10, but the large bonuses stop at 60 and 8, twice the listed values, and the knock-back is
  // held at -8.
  Give("Item_probe", 9);
  EXPECT_EQ(probe->item_cur_level, 3);
  EXPECT_EQ(probe->item_baseDmg, 60);
  EXPECT_EQ(probe->item_range, 8);
  EXPECT_EQ(probe->item_proj, probe->maxProjCount());
  EXPECT_EQ(probe->item_kncokback, -8);
}

TEST_F(Items, ABacklogOfActionsIsWorkedOffOneAFrameAndNeverShowsBelowZero) {
  // 3.25 seconds hold three intervals of 1 and a rest of 0.25. One call runs one action, so the
  // four calls without time bring just the two still owed. Then 0.75 seconds remain, shown as
  // "0.8" and a fill of 0.75.
  probe->OnUpadate(3.25f);
  EXPECT_EQ(probe->actions, 1);
  EXPECT_EQ(probe->widget.itemCDText->Value(), "0.0");
  EXPECT_EQ(probe->widget.itemCDImg->fill, 0);
  for (int i = 0; i < 4; ++i) probe->OnUpadate(0);
  EXPECT_EQ(probe->actions, 3);
  EXPECT_EQ(probe->widget.itemCDText->Value(), "0.8");
  EXPECT_FLOAT_EQ(probe->widget.itemCDImg->fill, 0.75f);
}

TEST_F(Items, AttackSpeedHurriesAnItemByItsOwnWeightUpToALimit) {
  Player().SetStat(StatName::stat_attack_speed, 60);
  Container().UpdateItem(0.2f);
  // The timer gains 0.2 × 1.15 = 0.23 at a speed of 60. At 900 it gains 0.2 × 1.5 = 0.30, the
  // limit, which makes 0.53 in all.
  EXPECT_NEAR(probe->item_timer, 0.23f, 1e-5f);
  Player().SetStat(StatName::stat_attack_speed, 900);
  Container().UpdateItem(0.2f);
  EXPECT_NEAR(probe->item_timer, 0.53f, 1e-5f);
}

TEST_F(Items, DamageRollsFoldInTheirBonusAndASureCritMultipliesTwice) {
  probe->item_baseDmg = 10;
  probe->item_critDmg = 1.5f;
  probe->item_critChance = 0;
  // 10 × 1.5 + 2 = 17, so the bonus scales the base before the flat value is added. A bonus of -1
  // leaves nothing, and the roll still gives 1.
  EXPECT_EQ(probe->CreateDmg({.dmgBouns = 0.5f, .dmgValue = 2})->dmg_dmg, 17);
  EXPECT_EQ(probe->CreateDmg({.dmgBouns = -1})->dmg_dmg, 1);
  probe->item_critChance = 1;
  // 10 × (1.5 + 2) = 35, and a passed chance of 100 doubles it again to 70. With the item's own
  // chance at -999 that first factor drops out and 10 × 2 = 20 is left.
  EXPECT_EQ(probe->CreateDmg({.critChance = 100, .critDmgBouns = 2})->dmg_dmg, 70);
  probe->item_critChance = -999;
  EXPECT_FALSE(probe->CreateDmg({.critChance = 99})->dmg_crit);
  EXPECT_EQ(probe->CreateDmg({.critChance = 100, .critDmgBouns = 2})->dmg_dmg, 20);
}

TEST_F(Items, DebuffPowerRaisesTheChanceOfADebuff) {
  const auto passes = [&](int rate) {
    int count = 0;
    // The rate counts in thousandths: 200 passes a fifth of the time at power 1 and two fifths at
    // power 2. Over 4000 rolls the spread stays well under the tolerance of 0.03.
    for (int i = 0; i < 4000; ++i) count += probe->CheckDebuff(rate);
    return count / 4000.f;
  };
  EXPECT_EQ(passes(0), 0);
  Horde().SetSpecialValues(ExtraStat::DebuffPower, 1);
  EXPECT_NEAR(passes(200), 0.2f, 0.03f);
  Horde().SetSpecialValues(ExtraStat::DebuffPower, 2);
  EXPECT_NEAR(passes(200), 0.4f, 0.03f);
}

TEST_F(Items, CreditOnlyGrowsSaturatesAndReadsInThousands) {
  const std::pair<int, std::string> totals[]{
      {999, "999"}, {1050, "1.050K"}, {12345, "12.345K"}, {1000000, "1M0K"}, {2345678, "2M345K"}};
  // One second of existence makes the damage per second equal to the total, so both texts can be
  // compared with the same string; below 1000 it has two decimals.
  probe->item_ExsitTime = 1;
  for (const auto& [total, text] : totals) {
    probe->SetValue(total);
    EXPECT_EQ(probe->GetItemDMG(), text);
    EXPECT_EQ(probe->GetItemDPS(), total < 1000 ? "999.00" : text);
  }
  // A total below the present one is ignored. The container's sum stands one above the item's
  // credit, and both stop at INT_MAX instead of wrapping round.
  probe->SetValue(120);
  EXPECT_EQ(Container().SumDamage, 1 + 2345678);
  probe->AddValue(INT_MAX);
  EXPECT_EQ(probe->item_CaseDamage, INT_MAX);
  EXPECT_EQ(Container().SumDamage, INT_MAX);
}

TEST_F(Items, TextsComeInTheCurrentLanguage) {
  SettingMgr::Instance().SetLanguage(Language::en);
  EXPECT_EQ(probe->GetItemDes(0), "[Can not LifeSteal]\nProbes.");
  // The argument is the level already held, so 2 gives the text that the library lists as Lv3.
  EXPECT_EQ(probe->GetItemDes(2), "Three");
  EXPECT_EQ(probe->GetItemLibraryDes(), "Probes.\n[Can not LifeSteal]\nLv2:Two\nLv3:Three\n");
  SettingMgr::Instance().SetLanguage(Language::zh_tw);
  EXPECT_EQ(probe->GetItemDes(0), "探针");
}

TEST_F(Items, ARestingHookHearsNothingUntilItsRestIsOver) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 1000, .still = true});
  probe->Subscribe(Rouge_Item::Hook::OnDamageTarget);
  // A second subscription to the same hook must not make one hit count twice.
  probe->Subscribe(Rouge_Item::Hook::OnDamageTarget);
  Hit(zombie, 1);
  Hit(zombie, 1);
  EXPECT_EQ(probe->hitsHeard, 1);
  Wait(0.6f);
  Hit(zombie, 1);
  EXPECT_EQ(probe->hitsHeard, 2);
}

TEST_F(Items, TheEndOfARunHandsTheItemsOverOnceAndThenSilencesThem) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 1000, .still = true});
  probe->Subscribe(Rouge_Item::Hook::OnDamageTarget);
  const Object listener;
  int handOvers = 0;
  Listen(Events::GameLostWithItems, {&listener, [&](const ItemTable& items) {
                                       handOvers += items.Contains("Item_probe");
                                       // The listener must see the items before their OnGameOver
                                       // has run, so the counter is still 0 here.
                                       EXPECT_EQ(probe->gameOvers, 0);
                                     }});
  Rouge_Item_Mgr& container = Container();
  Raise(Events::GameLost);
  Raise(Events::GameLost);
  Hit(zombie, *probe, 1);
  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(probe->gameOvers, 1);
  EXPECT_EQ(probe->hitsHeard, 0);
  EXPECT_TRUE(container.ItemDics.empty());
}

TEST_F(Items, ARestartSilencesThemWithoutEndingTheirRun) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 1000, .still = true});
  probe->Subscribe(Rouge_Item::Hook::OnDamageTarget);
  Raise(Events::RestartGame);
  Hit(zombie, *probe, 1);
  // Neither counter can fall, so a sum of zero proves that both are zero.
  EXPECT_EQ(probe->hitsHeard + probe->gameOvers, 0);
}

TEST_F(Items, EverySharedEffectHurtsAndIsCreditedToTheItem) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 10000, .still = true});
  // Full knock-back defence and plenty of health keep the zombie in place and alive through all
  // five effects.
  zombie.SetStat(StatName::stat_knockback_def, 100);
  const Vec2 at = zombie.Position();
  const std::function<void()> effects[]{
      [&] { probe->CreateThunderAtk(at, 0, 1); },
      [&] { probe->CreateFireArea(5, 0.5f, 1, 0, at, 1); },
      [&] { probe->CreateSurroundFireArea(0, zombie.node, 5, 0.5f, 2, 0, at, 1, 1, 90, 0); },
      [&] { probe->CreateLaser(5, 0, kZero, kRight, 6, 6, Rouge_Item::laserColor::ice, 0.5f, 0.5f); },
      [&] { probe->ApplyExplosion(at, 5, 1, 0); },
  };
  for (int i = 0; i < Count(effects); ++i) {
    const int before = probe->item_CaseDamage;
    effects[i]();
    Wait(1);
    EXPECT_GT(probe->item_CaseDamage, before) << "effect " << i;
  }
}

TEST_F(Items, AnIdWithoutAConfigIsRefused) {
  EXPECT_NE(ErrorsOf([] { Container().AddItem("Item_nothing"); }), "");
  EXPECT_EQ(Container().GetMyItem("Item_nothing"), nullptr);
}

TEST_F(EngineTest, AnItemListThatIsShorterThanTheLevelsIsAnError) {
  AddContent(Table::ScriptableObjects, "Item_short_sc: {class: ItemScobj, item_ID: Item_short, item_range: [1, 2, 3]}");
  EXPECT_NE(ErrorsOf([] { FindConfig<ItemScobj>("Item_short_sc"); }).find("item_range"), std::string::npos);
}

}  // namespace
