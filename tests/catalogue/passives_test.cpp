/*
 * Checks items that change the player's stats, answer to hits, kills and statuses, or act on
 * enemies that carry a status. Stats are compared before and after a purchase, while chance
 * effects are provoked again and again within one frame until they show. Staying inside one frame
 * matters for the healing limits, which are renewed with time. Items in the later tests are held
 * back and act only when the test calls for it, so that one activation can be measured by itself.
 */
#include "combat/areas/area.h"
#include "engine/ui/text.h"
#include "support/item_test.h"

namespace {

class Passives : public ItemTest {
 protected:
  // Returns the enemy it was given, so that a dummy can be created and afflicted in one
  // expression.
  static Rouge_Enemy& With(Rouge_Enemy& enemy, std::initializer_list<BuffId> buffs) {
    for (const BuffId buff : buffs) enemy.AddBuff(&Player(), buff, 100, 1);
    return enemy;
  }

  /// Repeats a deed, within one frame, until its chance effect shows.
  static bool Eventually(const std::function<void()>& deed, const std::function<bool()>& shows) {
    // The check comes before the deed, so nothing more is done once the effect shows. At a chance
    // of 5%, for example, 300 tries would all fail about twice in ten million runs.
    for (int tries = 0; tries < 300 && !shows(); ++tries) deed();
    return shows();
  }

  // The 250 health sets the size of the killing blow, and the fire book's test counts on it: a
  // tenth is 25.
  static void KillOneAt(Vec2 spot) { Kill(Spawn("Enemy_zombie", {.at = spot, .hp = 250})); }
};

TEST_F(Passives, AmplifiersRaiseTheirOwnKindOfDamage) {
  for (const auto& [id, type] : {std::pair{"Item_armorBreak", DamageType::Melee},
                                 {"Item_magical", DamageType::Elemental},
                                 {"Item_summonUp", DamageType::Minion}}) {
    // Level 0 means not bought yet. The earlier amplifiers stay owned at their top level, so a
    // plain 100 for the next type also shows that they do not raise damage of another kind.
    for (const auto& [level, damage] : {std::pair{0, 100}, {1, 125}, {5, 250}}) {
      if (level > 0) Give(id, level);
      EXPECT_EQ(NewDmgInfo(100, false, 0, type, &Player(), true, 1)->dmg_dmg, damage) << id << " " << level;
    }
  }
  Give("Item_explosionUp", 5);
  EXPECT_FLOAT_EQ(Rouge_Item::Modifier(ExtraStat::ExplosionBouns), 1.25f);
}

TEST_F(Passives, OnlyThePassivesThatStillTheirTickShowNoCountdown) {
  for (const auto& [id, counts] : {std::pair{"Item_armorBreak", false},
                                   {"Item_shoes", false},
                                   {"Item_frozenArmor", false},
                                   {"Item_magical", true},
                                   {"Item_summonUp", true},
                                   {"Item_explosionUp", true},
                                   {"Item_sunglasses", true},
                                   {"Item_spikeArmor", true}}) {
    const Rouge_Item& item = Give(id);
    Wait(0.5f);
    EXPECT_EQ(item.widget.itemCDText->Value() != "", counts) << id;
  }
}

TEST_F(Passives, ShoesAddADashOnceAndSpeedAtEveryLevel) {
  const int dashes = Player().MaxDashCount;
  const float dashTime = Player().DashTime, recovery = Player().DashRecoverTime();
  Give("Item_shoes", 5);
  EXPECT_FLOAT_EQ(Player().MoveSpeed(), 7.5f);
  EXPECT_FLOAT_EQ(Player().DashTime, dashTime + 0.1f);
  EXPECT_FLOAT_EQ(Player().DashRecoverTime(), recovery - 0.25f);
  // The added dash starts uncharged, so it has to be waited for.
  EXPECT_TRUE(WaitUntil([&] { return Player().currentDashCount == dashes + 1; }));
}

TEST_F(Passives, DarkGlassesTradeRangeForCrits) {
  Give("Item_sunglasses", 3);
  // A first purchase also brings two small stats at random.
  EXPECT_NEAR(Player().CritChance(), 25, 4);
  EXPECT_NEAR(Player().CritDmg(), 1, 0.1f);
  EXPECT_NEAR(Player().AttackRange(), -1.5f, 0.1f);
}

TEST_F(Passives, TheTotemHealsAndTakesBackExactlyWhatItLent) {
  // Counts the stats that differ from their base value, which is how a loan shows.
  const auto loans = [] {
    int count = 0;
    for (int stat = 1; stat <= 12; ++stat)
      count += Player().Stat(StatName(stat)) != Player().BaseStatOf(StatName(stat));
    return count;
  };
  Player().SetHp(10);
  Rouge_Item& totem = Give("Item_buffer");
  EXPECT_EQ(loans(), totem.item_proj);
  // The upgrade comes while the first loan is running; that loan must still end on its old terms
  // and give back what was lent.
  Give("Item_buffer", 5);
  Wait(5.2f);
  EXPECT_EQ(loans(), 0) << "a level bought meanwhile changes no loan";
  EXPECT_GE(Player().Hp(), 10 + 4 * 3);

  // More loans are asked for than there are stats, so all twelve are lent and none twice.
  totem.ExtralProj = 20;
  ASSERT_TRUE(WaitUntil([&] { return loans() > 0; }, totem.interval + 1));
  EXPECT_EQ(loans(), 12);
  EXPECT_EQ(Player().Attack() - Player().BaseStatOf(StatName::stat_attack), 12);
  // The loan of the top level is still whole after 9.8 seconds and gone by 10.2, while the first
  // one was over within 5.2.
  Wait(9.8f);
  EXPECT_EQ(loans(), 12);
  Wait(0.4f);
  EXPECT_EQ(loans(), 0);
}

TEST_F(Passives, EachBookAddsStatusPowerAndItsOwnStatusToHits) {
  for (const auto& [id, buff] : {std::pair{"Item_superFireBook", BuffId::Buff_Burning},
                                 {"Item_superIceBook", BuffId::Buff_Frozen},
                                 {"Item_superLightningBook", BuffId::Buff_Electric}}) {
    // Read anew for each book, because the books before it are still owned and have already added
    // their share.
    const float power = Rouge_Item::DebuffPower();
    Give(id);
    EXPECT_FLOAT_EQ(Rouge_Item::DebuffPower(), power + 0.25f);
    Rouge_Enemy& enemy = Dummy({3, 0});
    EXPECT_TRUE(Eventually([&] { Hit(enemy, 1); }, [&] { return enemy.BuffDics.Contains(buff); })) << id;
  }
}

TEST_F(Passives, TheFireBooksKillsLeaveFlamesWorthATenthOfTheBlow) {
  Give("Item_superFireBook");
  const auto flames = [] { return Scene::Current().FindAll<Area>(); };
  ASSERT_TRUE(Eventually([] { KillOneAt({9, 0}); }, [&] { return !flames().empty(); }));
  EXPECT_EQ(flames()[0]->Position(), Vec2(9, 0));
  // A tenth of the 250 health blow is 25, which the elemental multiplier then scales.
  EXPECT_EQ(flames()[0]->info.area_dmg_info->dmg_dmg, Cut(25 * Horde().GetTypeDmg(DamageType::Elemental)));
}

TEST_F(Passives, TheIceBooksKillsFreezeTheNeighboursAndFreezesHealUpToATenthASecond) {
  Give("Item_superIceBook");
  // From the kill at (9, 0) these stand one and three units away, on either side of the freeze's
  // edge.
  const Rouge_Enemy &beside = Dummy({10, 0}), &beyond = Dummy({12, 0});
  EXPECT_TRUE(Eventually([] { KillOneAt({9, 0}); }, [&] { return beside.IsFrozen(); }));
  EXPECT_FALSE(beyond.IsFrozen());

  Player().SetHp(10);
  // Fifteen freezes in the same frame exceed the allowance of ten. The neighbour's freeze has
  // already used one, so only nine more heal: 10 + 9 = 19.
  for (int i = 0; i < 15; ++i) With(Dummy({-5, 0}), {BuffId::Buff_Frozen});
  EXPECT_EQ(Player().Hp(), 10 + 9) << "the neighbour was the first of ten";
}

TEST_F(Passives, TheThunderBooksKillsStrikeEnemiesNearThePlayer) {
  Give("Item_superLightningBook");
  const Rouge_Enemy &plain = Dummy({3, 0}), &beyond = Dummy({8, 0});
  const Rouge_Enemy& charged = With(Dummy({-3, 0}), {BuffId::Buff_Electric});
  // The victim dies far from everyone, so the strikes can be seen to centre on the player: three
  // units away is within reach, eight is not.
  ASSERT_TRUE(Eventually([] { KillOneAt({15, 0}); }, [&] { return Lost(plain) > 0; }));
  EXPECT_EQ(Lost(plain), Cut(22 * Horde().GetTypeDmg(DamageType::Elemental)));
  // An electrified enemy takes half as much again, 22 * 1.5 = 33.
  EXPECT_GE(Lost(charged), 33);
  EXPECT_EQ(Lost(beyond), 0);
}

TEST_F(Passives, TheShadowBookTakesAShareForEachStatusAndFarLessFromTheGreat) {
  Rouge_Item& book = Hold("Item_superDarknessBook");
  const Rouge_Enemy& healthy = Dummy({0, 3});
  Player().SetHp(10);
  // Two statuses cost an ordinary enemy half of its 20,000 health, so a quarter for each. An elite
  // loses 2.5% in all and a boss 0.125%.
  for (const auto& [type, damage] :
       {std::pair{EntityType::Enermy, 10'000}, {EntityType::EliteEnermy, 500}, {EntityType::Boss, 25}}) {
    Rouge_Enemy& enemy = With(Spawn("Enemy_zombie", {.hp = 20'000}), {BuffId::Buff_Burning, BuffId::Buff_Slower});
    // The same zombie poses as each rank in turn. Its own type is put back before the kill, so
    // that it dies as the zombie it is.
    const EntityType own = std::exchange(enemy.entityType, type);
    book.IntervalAction();
    EXPECT_EQ(Lost(enemy), damage);
    enemy.entityType = own;
    Kill(enemy);
  }
  EXPECT_EQ(Lost(healthy), 0);
  // Three activations have healed one point each.
  EXPECT_EQ(Player().Hp(), 13);
}

TEST_F(Passives, TheSearingHandExecutesOnlyWhatBurnsAtHalfHealth) {
  Rouge_Item& hand = Hold("Item_fireHand");
  // The first two cases each miss one condition, by a single point of health or by the fire, and
  // only the third meets both.
  for (const auto& [hp, burns, dies] : {std::tuple{51, true, false}, {50, false, false}, {50, true, true}}) {
    Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {2, 0}, .hp = 100});
    enemy.SetHp(hp);
    if (burns) With(enemy, {BuffId::Buff_Burning});
    hand.IntervalAction();
    EXPECT_EQ(enemy.HasDie, dies) << hp;
  }
}

TEST_F(Passives, TheEmberHeartHealsUpToAnAllowanceEachSecondAndAtTheTopGrowsHealth) {
  // The health is lowered first, so that the maximum cannot cut the healing short.
  const auto healedByBurns = [](int burns) {
    Player().SetHp(10);
    for (int i = 0; i < burns; ++i) With(Dummy({15, 0}), {BuffId::Buff_Burning});
    return Player().Hp() - 10;
  };
  Give("Item_fireRecover");
  EXPECT_EQ(healedByBurns(10), 6);
  Give("Item_fireRecover", 5);
  for (int second = 0; second < 4; ++second) {
    // Slightly more than a second, so that the allowance is renewed before the next round of
    // burns.
    Wait(1.01f);
    EXPECT_GE(healedByBurns(30), 26);
  }
  EXPECT_EQ(Player().MaxHp(), 102);
}

TEST_F(Passives, WildfireLeapsOnceToTheNearestAndThenCoolsDown) {
  Rouge_Item& wildfire = Hold("Item_fireSpread");
  wildfire.item_proj = 3;
  std::vector<Rouge_Enemy*> row;
  for (int i = 0; i < 4; ++i) row.push_back(&Dummy({5 + 0.4f * i, 0}));
  With(*row[0], {BuffId::Buff_Burning});
  EXPECT_TRUE(row[1]->IsBurning() && row[2]->IsBurning());
  // The fire leapt from the first dummy to its two nearest neighbours. Had their burns leapt in
  // turn, this one would be alight too.
  EXPECT_FALSE(row[3]->IsBurning());

  // The first pass comes straight after the leap above, while the item is still cooling down; the
  // wait at its end lets the second pass succeed. Each pass has its own corner, out of reach of
  // the other's dummies.
  for (const bool cooled : {false, true}) {
    const Vec2 spot{-5, cooled ? 5.f : -5.f};
    const Rouge_Enemy& neighbour = Dummy(spot + kRight);
    With(Dummy(spot), {BuffId::Buff_Burning});
    EXPECT_EQ(neighbour.IsBurning(), cooled);
    Wait(wildfire.interval + 0.1f);
  }
}

}  // namespace
