/*
 * Plays the consumables in a real run and checks their effects on the player, the enemies, the
 * ground and the HUD. An item is either bought through the shop's cards or granted directly, then
 * used through its button, and after that the tests let game time pass and measure. Start gives a
 * fresh run wherever a loop must not inherit the effects of its last pass. Enemies that stand
 * still with a known amount of health serve as the gauge for damage.
 */
#include "combat/feedback/indicators.h"
#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "core/sprite_animator.h"
#include "engine/ui/box.h"
#include "engine/ui/pointer.h"
#include "game/hub/game_manager.h"
#include "game/hud/ui_manager.h"
#include "game/registry/registry.h"
#include "items/consumables/consumable.h"
#include "items/item/item_container.h"
#include "items/shop/shop_card.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

// High enough that a hit leaves the dummy standing and a share of health comes out as a whole
// number: 3% is 300.
constexpr int kDummyHp = 10'000;

class ConsumableKinds : public Run {
 protected:
  static StoreMgr& Store() { return *StoreMgr::Instance(); }

  // Cards and shop move by animation, and a click during one could miss. The two extra frames let
  // the result take hold.
  void Settle() {
    WaitUntil([] { return !Store().isAnim(); });
    Frames(2);
  }

  void BuyInTheShop(const std::string& id) {
    Wait(1.2f);
    Store().rougeItems.clear();
    // The pool is cut down to this one item, so card 0 can be nothing else. The map holds a plain
    // pointer, and the config stays owned by itemDics.
    Store().rougeItems[id] = Game().itemDics.Get(id).get();
    Store().SetStorePoint(5);
    Store().FreshCard(0, true);
    Settle();
    Store().OpenStore();
    Settle();
    // The two clicks together make one purchase, as the count checked by the caller confirms.
    for (int click = 0; click < 2; ++click) Click("Cards/0");
    Settle();
    Click("Shop/Continue");
    Settle();
    // The caller lets the run go on for most of a minute and the player must live through it.
    Player().MakeInvulnerable(1'000'000);
  }

  /// Without the shop's reward for a first purchase, so that no modifier changes.
  void Grant(const std::string& id) {
    Wait(1.2f);
    // The cast to a reference throws for an item that is not a Consumable, which fails the test at
    // once.
    dynamic_cast<Consumable&>(*Game().CreateItem(&Player(), Player().m_item_mgr, id)).OnBuyItem();
    Frames(2);
  }

  static Rouge_Enemy& Dummy(Name id, Vec2 at) { return Spawn(id, {.at = at, .hp = kDummyHp, .still = true}); }
  // Holds just for enemies made by Dummy, since it counts from their starting health.
  static int Lost(const Rouge_Enemy* enemy) { return kDummyHp - enemy->Hp(); }

  void Use(const std::string& id) {
    const int uses = UIManager::Instance()->QuickUsesLeft(id);
    // Clicks the first button of that name, so the item under test should be the one quick item
    // held.
    Click("QuickItems/QuickItem");
    EXPECT_EQ(UIManager::Instance()->QuickUsesLeft(id), uses - 1);
  }

  /// Every stat and run modifier, in thousandths.
  static std::vector<int> Numbers() {
    std::vector<int> numbers;
    for (const StatName stat : kAllStats) numbers.push_back(Player().Stat(stat));
    // Rounding to thousandths hides the tiny float differences left when a bonus is added and
    // taken away again.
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
    // 940 frames of 0.05 s make 47 seconds.
    Frames(47 * 20, 0.05f);
    // What counts stepped time is slow at that frame rate.
    if (id == "Item_Lantern") Wait(30);
    const bool paysAtItsEnd = id == "Item_monsterWave";
    // The numbers must be unchanged for a used item and changed for a kept one. Item_monsterWave
    // is used but pays out when it ends, so it counts with the kept ones.
    EXPECT_EQ(Numbers() == before, config.IsQuickUse && !paysAtItsEnd);
    EXPECT_EQ(Player().m_item_mgr->Icons.Contains(id), config.AddSpecialText);
  }
}

TEST_F(ConsumableKinds, AFullHudKeepsItsTilesAndButtonsApart) {
  const auto bounds = [](const Node* node) { return BoundsOf(node, AreaOf(node)); };
  std::vector<ItemWidget> weapons(15);
  for (ItemWidget& tile : weapons) tile.Show("Item_knife");
  // Two of each, so that every button outlasts a use.
  for (const std::string& id : Game().versionScobj->AddConsumables) {
    for (int purchase = 0; purchase < 2; ++purchase) Player().m_item_mgr->AddItem(id);
  }
  Wait(1.2f);
  for (const Node* button : NodeAt("QuickItems").Children()) {
    EXPECT_TRUE(ClickUiAt(CanvasPointOf(button)));
    Wait(0.2f);
  }

  // All tiles share one parent, so any weapon's tile leads to the whole row.
  const Node* tiles = weapons.front().ItemCDStat->Parent();
  // Fifteen weapons and at least eleven tiles from consumables, so the row is known to be crowded
  // before its edges are compared.
  ASSERT_GE(tiles->ChildCount(), 26);
  for (const Node* tile : tiles->Children()) EXPECT_LT(bounds(tile).max.y, bounds(&NodeAt("QuickItems")).min.y);
  // The last child stands furthest along, so if it ends before the skill button the rest of its
  // row does too.
  for (const Node* last : {tiles->Children().back(), NodeAt("QuickItems").Children().back()}) {
    EXPECT_LT(bounds(last).max.x, bounds(&NodeAt("SkillButton")).min.x);
  }
}

TEST_F(ConsumableKinds, TheAttacksGrowWithAttackAndAllButTheLasersWithItemPower) {
  const std::pair<const char*, int> kHits[] = {
      {"Item_StarPotion", 61}, {"Item_lightningBook", 48}, {"Item_fireBook", 10}, {"Item_laserBook", 20}};
  for (const auto& [id, damage] : kHits) {
    SCOPED_TRACE(id);
    Start({});
    Player().AddAttack(8);
    Horde().SetSpecialValues(ExtraStat::ItemPower, 1.5f);
    Grant(id);
    std::vector<Rouge_Enemy*> crowd;
    // A spiral from distance 2 out to 7.8, each dummy turned 137 degrees from the last, so that
    // attacks in any direction find somebody.
    for (int i = 0; i < 30; ++i) crowd.push_back(&Dummy("Enemy_zombie", DirectionOf(i * 137.f) * (2 + i * 0.2f)));
    Use(id);
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::any_of(crowd, Lost); }));
    // A dummy may be hit several times or not at all, so its loss has to be a multiple of the
    // damage of one hit.
    for (const Rouge_Enemy* enemy : crowd) EXPECT_EQ(Lost(enemy) % damage, 0) << Lost(enemy);
  }
}

TEST_F(ConsumableKinds, TheLightningBookTimesItsStormsByTheFrameNotByItsOwnStep) {
  const auto warnings = [] {
    return std::ranges::count_if(Scene::Current().FindAll<circleIndicator>(), &Component::Running);
  };
  Grant("Item_lightningBook");
  Use("Item_lightningBook");
  Frames(1);
  const auto storm = warnings();
  ASSERT_GE(storm, 8);
  Rouge_Item& book = *Player().m_item_mgr->UpdateConsumables.Get("Item_lightningBook");
  // Steps the item by 3 seconds while no frame passes, which must leave the number of warnings as
  // it was.
  book.OnUpadate(3);
  EXPECT_EQ(warnings(), storm) << "a long step of the item's own brings no storm";
  Wait(2.9f);
  EXPECT_GE(warnings(), 8) << "but the frames do";
}

TEST_F(ConsumableKinds, TheFrostSlowsOnlyWhatIsInsideItsAura) {
  Grant("Item_iceBook");
  // One dummy at 2.5 and one at 5, with the edge of the aura somewhere between them.
  const Rouge_Enemy& inside = Dummy("Enemy_zombie", {2.5f, 0});
  const Rouge_Enemy& outside = Dummy("Enemy_zombie", {-5, 0});
  Use("Item_iceBook");
  Wait(0.6f);
  EXPECT_TRUE(inside.IsSlower());
  EXPECT_FALSE(outside.IsSlower());
}

TEST_F(ConsumableKinds, SpikesTakeAShareOfHealthWhateverTheDamageBonusAndSpareWhatFlies) {
  Grant("Item_spikeTrap");
  // Would change the 300 below if the spikes' damage went through the bonus.
  Horde().SetSpecialValues(ExtraStat::DamageBouns, 2);
  Use("Item_spikeTrap");
  // The trap stays where it was used while the player walks off, so the dummies meet the spikes
  // alone.
  MovePlayer({10, 0});
  const Rouge_Enemy& walker = Dummy("Enemy_zombie", {0.3f, 0});
  const Rouge_Enemy& flier = Dummy("Enemy_bat", {-0.3f, 0});
  // Returns at the first damage, so the 300 is a single hit: 3% of 10000.
  ASSERT_TRUE(WaitUntil([&] { return Lost(&walker) > 0; }));
  EXPECT_EQ(Lost(&walker), 300);
  EXPECT_EQ(Lost(&flier), 0);
}

TEST_F(ConsumableKinds, ABombLiesInViewUntilItGoesOffWhereItWasDropped) {
  const auto inView = [] {
    // Compares with the exact spot of the drop, so a bomb that followed the player would not be
    // found.
    return std::ranges::any_of(Scene::Current().FindAll<Spirate_player>(), [](const Spirate_player* sprite) {
      return sprite->Running() && sprite->node->Position() == kZero;
    });
  };
  Grant("Item_bomb");
  // The second comes back from the pool.
  for (int use = 0; use < 2; ++use) {
    MovePlayer(kZero);
    const Rouge_Enemy& enemy = Dummy("Enemy_zombie", {2, 0});
    Use("Item_bomb");
    MovePlayer({-10, 0});
    // Still whole at 2.9 seconds, and gone with its damage dealt one second later.
    Wait(2.9f);
    EXPECT_TRUE(inView());
    EXPECT_EQ(Lost(&enemy), 0);
    Wait(1);
    EXPECT_FALSE(inView());
    EXPECT_EQ(Lost(&enemy), 30);
  }
}

TEST_F(ConsumableKinds, ASecondHornLengthensTheWaveAndItsTileAlike) {
  const float calm = Horde().GetEnemyPower();
  // Taken before the first horn, as the second is used while the first is still running.
  const float learning = Horde().GetSpecialValue(ExtraStat::GaindExp);
  for (int use = 0; use < 2; ++use) {
    Grant("Item_monsterWave");
    Use("Item_monsterWave");
  }
  // The waits add up: the wave is on 87 seconds after the second use and over at 90, and the tile
  // must go with it.
  for (const auto& [seconds, running] : {std::pair{87, true}, {3, false}}) {
    Wait(seconds);
    EXPECT_EQ(Horde().GetEnemyPower() > calm + 0.4f, running);
    EXPECT_EQ(Horde().GetSpecialValue(ExtraStat::GaindExp) > learning + 0.2f, running);
    EXPECT_EQ(Player().m_item_mgr->Icons.Contains("Item_monsterWave"), running);
  }
}

TEST_F(ConsumableKinds, ATileLastsLongerWhenLaidAgainAndThenLeavesItsCellAsItWas) {
  constexpr Vec2 kFirst{0.5f, 0.5f}, kSecond{3.5f, 0.5f};
  const auto ground = [](Vec2 at) { return GridCtrl::Instance()->GetGrid(at)->tag.Text(); };
  for (const auto& [id, tag] : {std::pair{"Item_wall", "Wall"}, {"Item_Grass", "Grass"}}) {
    SCOPED_TRACE(id);
    Start({});
    // Stretches the first tile's 30 seconds to 36, and the second use on the same cell adds 18.
    Horde().SetSpecialValues(ExtraStat::ItemPower, 1.2f);
    Grant(id);
    // 36 s and 18 more for the first; a later tile gets a plain 30.
    for (const Vec2 place : {kFirst, kFirst, kSecond}) {
      MovePlayer(place);
      Wait(0.2f);
      Use(id);
    }
    // Counted from the third use, the second cell is checked at 29.5 and 30.5 seconds, around its
    // 30. The first cell, laid about 0.4 s earlier, is checked at 53 and 54, around its 54.
    Wait(29.5f);
    EXPECT_EQ(ground(kSecond), tag);
    Wait(1);
    EXPECT_EQ(ground(kSecond), "Load");
    Wait(22.5f);
    EXPECT_EQ(ground(kFirst), tag);
    Wait(1);
    EXPECT_EQ(ground(kFirst), "Load");
    EXPECT_EQ(Scene::Current().Find(tag), nullptr);
  }
}

TEST_F(ConsumableKinds, EnemiesGoRoundAWall) {
  Grant("Item_wall");
  // Five tiles at x 2.5, centred from y -1.5 to 2.5, stand between the player and the enemy, who
  // share y 0.5.
  for (int y = -2; y <= 2; ++y) {
    MovePlayer({2.5f, y + 0.5f});
    Wait(0.2f);
    Use("Item_wall");
  }
  MovePlayer({0.5f, 0.5f});
  const Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {5.5f, 0.5f}});
  for (int frame = 0; frame < 600 && enemy.Position().x > 2.5f; ++frame) Frames(1);
  EXPECT_LE(enemy.Position().x, 2.5f);
  // The outer tiles are centred 2 away from the straight line, so more than 2.4 at the crossing
  // means the enemy passed round an end.
  EXPECT_GT(std::abs(enemy.Position().y - 0.5f), 2.4f);
}

TEST_F(ConsumableKinds, TheKeepsakesDoWhatTheirConfigsCannot) {
  const int dashes = Player().MaxDashCount;
  // A known base, from which the recovery time has to come out as 0.25.
  Player().dashRecoverTime = 0.3f;
  for (const char* id : {"Item_boots", "Item_pokpokCat", "Item_crown"}) Grant(id);
  EXPECT_EQ(Player().MaxDashCount, dashes + 1);
  EXPECT_FLOAT_EQ(Player().DashRecoverTime(), 0.25f);
  EXPECT_EQ(Player().Armor(), -10);
  // Armor of -10 shows up here as a reduction of -0.1, so the player takes more damage.
  EXPECT_FLOAT_EQ(Consumable::DmgReduction(), -0.1f);
  EXPECT_FLOAT_EQ(Horde().GoldIncreasePerMinute, 0.4f);
  EXPECT_NE(Player().node->Find("Crown"), nullptr);
  EXPECT_EQ(Count(Scene::Current().FindAll<Rouge_Enemy>()), 1);
}

}  // namespace
