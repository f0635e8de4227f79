/*
 * Checks the items that protect the player or answer a hit. A test gives an item, then lands hits
 * through `Suffer`, dashes or lets time pass, and reads the health, modifiers or enemy losses that
 * follow. Several look just before and just after a deadline, so that an effect fails the test
 * whether it comes early or late.
 */
#include "combat/projectiles/falling_projectile.h"
#include "core/sprite_animator.h"
#include "engine/render/sprite_renderer.h"
#include "items/shop/store.h"
#include "support/item_test.h"

namespace {

class Defences : public ItemTest {
 protected:
  /// Hits the player once its last immunity has passed, and gives the health that it lost.
  int Suffer(int damage, Entity* attacker = nullptr, DamageType tag = DamageType::Melee) {
    WaitUntil([] { return Player().ImmuneCount() == 0; });
    const DmgInfoPtr hit = NewDmgInfo(damage, false, 0, tag, attacker, false, 1);
    hit->ignore_avoid = true;
    hit->dmg_hitpoint = Player().Position() + kRight;
    // Read after the wait, so only what the hit itself does counts. A heal makes the result
    // negative.
    const int before = Player().Hp();
    Player().OnHit(hit);
    return before - Player().Hp();
  }

  static float Reduction() { return Rouge_Item::Modifier(ExtraStat::DamageReduction); }

  static int Shadows() {
    return std::ranges::count_if(Scene::Current().FindAll<Spirate_player>(), [](const Spirate_player* copy) {
      return copy->Running() && copy->node->Parent() == Player().node && copy->node->Get<SpriteRenderer>()->color.a > 0;
    });
  }
};

TEST_F(Defences, TheBubbleSwallowsEvenTheHitThatBreaksItAndRechargesFromThen) {
  const Rouge_Item& bubble = Give("Item_shield");
  EXPECT_EQ(Suffer(24), 0);
  Wait(bubble.interval / 2);
  EXPECT_EQ(Suffer(500), 0);
  // Were the recharge counted from the first hit, the bubble would be back too early. With an
  // interval of 4, the hits fall at about 0, 2 and 5 seconds, and the bubble returns at 6.
  Wait(bubble.interval - 1);
  EXPECT_EQ(Suffer(5), 5);
  Wait(1.1f);
  EXPECT_EQ(Suffer(5), 0);
}

TEST_F(Defences, TheTopBubbleReducesDamageExactlyWhileItIsUp) {
  const Rouge_Item& bubble = Give("Item_shield", 5);
  for (int round = 0; round < 2; ++round) {
    EXPECT_FLOAT_EQ(Reduction(), 0.25f);
    Suffer(1000);
    EXPECT_FLOAT_EQ(Reduction(), 0);
    Wait(bubble.interval + 0.1f);
  }
}

TEST_F(Defences, EachShadowTakesOneHitAndNoMoreThanFourGrow) {
  const Rouge_Item& shadows = Give("Item_shadowAvoid");
  EXPECT_EQ(Suffer(50), 0);
  EXPECT_EQ(Suffer(50), 0);
  EXPECT_EQ(Suffer(50), 50);

  Give("Item_shadowAvoid", 5);
  EXPECT_EQ(Player().Dodge(), 20);
  // Time for six shadows, so the limit and not the clock stops the count at four.
  Frames(Ceil(6 * shadows.interval / 0.25f), 0.25f);
  EXPECT_EQ(Shadows(), 4);
  // The 50 lost above leaves room for the heal, so -2 means a swallowed hit and 2 points back.
  EXPECT_EQ(Suffer(50), -2) << "the top level heals";
}

TEST_F(Defences, AShadowThatGrowsBackWhileItFadesStays) {
  Rouge_Item& shadows = Give("Item_shadowAvoid");
  Suffer(5);
  Wait(0.3f);
  // Regrows a shadow while the spent one is fading. The end of that fade must not take the new
  // one, or only 1 would be left.
  shadows.IntervalAction();
  Wait(1.5f);
  EXPECT_EQ(Shadows(), 2);
}

TEST_F(Defences, TheSpareHeartRevivesOnceWithThreeSecondsOfSafety) {
  // An odd maximum shows the rounding: half of 101 is 50.
  Player().SetMaxHp(101);
  Give("Item_1UP");
  EXPECT_FALSE(StoreMgr::Instance()->rougeItems.Contains("Item_1UP"));
  Suffer(500);
  EXPECT_EQ(Player().Hp(), 50);
  Wait(2.9f);
  EXPECT_TRUE(Player().IsImmune());
  Wait(0.2f);
  EXPECT_FALSE(Player().IsImmune());
  Suffer(500);
  EXPECT_TRUE(Player().die);
}

TEST_F(Defences, GhostBootsTradeADashForAHeavyOrLastHit) {
  Player().SetMaxHp(200);
  Player().SetHp(200);
  Give("Item_ghostShoes");
  EXPECT_FLOAT_EQ(Player().MoveSpeed(), 6.1f);
  EXPECT_EQ(Suffer(14), 14);

  Player().currentDashCount = 2;
  EXPECT_EQ(Suffer(16), 0);
  EXPECT_EQ(Player().currentDashCount, 1);
  EXPECT_GT(Player().DashEndPoint.x, 1);

  // A hit of 1 is light and far from lethal at 14 health, so low health alone must trigger the
  // dash.
  Player().SetHp(14);
  EXPECT_EQ(Suffer(1), 0);
  Wait(1);
  Player().currentDashCount = 0;
  EXPECT_EQ(Suffer(1), 1);
}

TEST_F(Defences, FrostMailAnswersAHurtWithABurstThatGrowsWithArmour) {
  const Rouge_Item& mail = Give("Item_frozenArmor", 2);
  EXPECT_FLOAT_EQ(Player().MoveSpeed(), 4.25f);
  Player().SetArmor(10);
  Player().SetAttack(5);
  const Vec2 near{mail.item_range * 0.75f, 0};
  const Rouge_Enemy &close = Dummy(near), &distant = Dummy({mail.item_range + 2, 0});
  Suffer(4);
  EXPECT_EQ(mail.item_baseDmg, 30);
  EXPECT_GE(Lost(close), 30);
  EXPECT_EQ(Lost(distant), 0);

  // One burst need not freeze, so the hurt is repeated until one does, at most 40 times.
  for (int hurt = 0; hurt < 40 && !close.IsFrozen(); ++hurt) {
    close.node->SetPosition(near);
    // Forty hurts of 4 would cost 160 health, so it is refilled each time.
    Player().SetHp(100);
    Suffer(4);
  }
  EXPECT_TRUE(close.IsFrozen());
}

TEST_F(Defences, ThornMailReturnsTenfoldOnlyToALivingEnemyButAlwaysScattersThorns) {
  Rouge_Item& mail = Give("Item_spikeArmor");
  Rouge_Enemy& attacker = Dummy({15, 0});
  Suffer(7, &attacker);
  EXPECT_EQ(Lost(attacker), 70);
  Suffer(7, &attacker, DamageType::Ranged);
  // `Lost` is a running total, so an unchanged 70 means that the ranged hit returned nothing.
  EXPECT_EQ(Lost(attacker), 70);

  Kill(attacker);
  Wait(0.6f);
  Suffer(7, &attacker);
  EXPECT_EQ(mail.item_CaseDamage, 70);
  EXPECT_EQ(Count(Parts(mail, "_proj")), mail.item_proj);
}

TEST_F(Defences, StarsFallOnTheAttackerASecondLaterAndNotAtAllWithoutOne) {
  const Rouge_Item& necklace = Give("Item_starNecklace", 5);
  EXPECT_EQ(Player().Luck(), 15);
  Dummy({1.5f, 0});
  Suffer(5);
  Wait(1.2f);
  EXPECT_EQ(necklace.item_CaseDamage, 0);

  Rouge_Enemy& attacker = Dummy({10, 0});
  Suffer(5, &attacker);
  Wait(0.9f);
  EXPECT_EQ(Lost(attacker), 0);
  Wait(0.2f);
  EXPECT_GT(Lost(attacker), 0);
}

TEST_F(Defences, EachStarFallsFromHighOnTheLeftSpeedingUpAndStrikesWithTheBlowOfItsThrow) {
  Rouge_Item& necklace = Give("Item_starNecklace");
  // Brings the throw to three stars whatever the item's own count is.
  necklace.ExtralProj = 3 - necklace.item_proj;
  Rouge_Enemy& attacker = Dummy({10, 0});
  Suffer(5, &attacker);
  std::vector<FallenProjectile*> stars = Scene::Current().FindAll<FallenProjectile>();
  std::erase_if(stars, [](const FallenProjectile* star) { return !star->Running(); });
  ASSERT_EQ(stars.size(), 3u);
  std::vector<Vec2> starts;
  for (const FallenProjectile* star : stars) {
    const Vec2 offset = star->Position() - star->Proj_EndPoint;
    EXPECT_TRUE(offset.y >= 10 && offset.y <= 12 && offset.x >= -3.5f && offset.x <= -2) << offset.x << " " << offset.y;
    EXPECT_LE(Distance(star->Proj_EndPoint, attacker.Position()), 2);
    starts.push_back(star->Position());
  }
  // Raised while the stars are in the air: they must keep the damage of their throw, and only the
  // next ones get 1 + 3 = 4 times as much.
  Horde().ChangeSpecialValues(ExtraStat::DamageBouns, 3);
  Wait(0.8f);
  // Such an ease covers 1 - sqrt(1 - t * t) of the way, which for a t of 0.8 is 1 - 0.6 = 0.4.
  const float fallen = Distance(starts[0], stars[0]->Position()) / Distance(starts[0], stars[0]->Proj_EndPoint);
  EXPECT_NEAR(fallen, 0.4f, 0.05f) << "an in-circular ease is 0.4 of the way at 0.8 of the time";
  Wait(0.3f);

  Rouge_Enemy& later = Dummy({-10, 0});
  Suffer(5, &later);
  Wait(1.1f);
  EXPECT_GT(Lost(attacker), 0);
  EXPECT_GT(Lost(later), 2 * Lost(attacker)) << "only the later stars were thrown with four times the damage";
}

TEST_F(Defences, TheRamHitsAlongTheDashAndWithLuckAtTheTopFlingsEnemiesAway) {
  Player().AddLuck(100);
  for (const int level : {4, 5}) {
    Rouge_Item& ram = Give("Item_ImpactShield", level);
    // The dash of the round before moved the player, and the dummies are placed for a start at the
    // centre.
    MovePlayer(kZero);
    const Rouge_Enemy &ahead = Dummy({2, 0}), &aside = Dummy({2, 3});
    Player().UseDash(kRight, false);
    EXPECT_EQ(Parts(ram).size(), 1u);
    Wait(0.7f);
    EXPECT_TRUE(Parts(ram).empty());
    EXPECT_TRUE(level == 5 ? ahead.HasDie : Lost(ahead) > 0 && !ahead.HasDie);
    EXPECT_EQ(Lost(aside), 0);
  }
}

TEST_F(Defences, TheStatueGuardsAndChargesOnlyWhileThePlayerIsNear) {
  Player().SetHp(50);
  const Rouge_Item& statue = Give("Item_godnessStatue");
  const Rouge_Enemy& enemy = Dummy({2, 0});
  Wait(0.8f * statue.interval);
  EXPECT_FLOAT_EQ(Reduction(), 0.2f);

  MovePlayer({15, 0});
  Wait(1);
  EXPECT_FLOAT_EQ(Reduction(), 0);
  MovePlayer(kZero);
  // Near for 0.8 and now 0.9 of an interval without a strike, so the charge must have started
  // again when the player came back.
  Wait(0.9f * statue.interval);
  EXPECT_EQ(Lost(enemy), 0);
  Wait(0.2f * statue.interval);
  EXPECT_GT(Lost(enemy), 0);
  EXPECT_EQ(Player().Hp(), 57);
}

}  // namespace
