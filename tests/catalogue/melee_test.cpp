/*
 * Checks the rhythm, reach and exact damage of close-range weapons. Dummies ahead, behind and
 * aside show which way a blow goes, and running totals of lost health show how many blows have
 * landed. Some tests start the attack themselves, while others let the weapon's own timer do it
 * and poll until its state or a dummy's changes. Where a weapon depends on its owner, the test
 * first sets facing, movement, speed or luck, since these decide the outcome.
 */
#include "core/sprite_animator.h"
#include "engine/input/input.h"
#include "support/weapon_test.h"

namespace {

class Melee : public WeaponTest {};

TEST_F(Melee, TheTopClawsTenthRoundEndsInAWeakerFrenzy) {
  Rouge_Item& claws = Arm("Item_Claws", 5);
  const Rouge_Enemy& target = Dummy({2, 0});
  // Here the item turns busy only for the frenzy, so this moment separates the ten ordinary rounds
  // from it.
  ASSERT_TRUE(WaitUntil([&] { return claws.busy; }, 20));
  Wait(0.1f);
  // The first round is a single slash.
  const int rounds = (1 + 9 * claws.item_proj) * Blow(claws);
  // One slash and nine full rounds: with an item_proj of 3, for example, that is 1 + 9 * 3 = 28
  // blows.
  EXPECT_EQ(Lost(target), rounds);
  ASSERT_TRUE(WaitUntil([&] { return !claws.busy; }));
  Wait(0.2f);
  // Taking off the earlier rounds leaves the frenzy alone, which is three rounds at three quarters
  // of the damage. Cut is applied to a single hit, before the multiplication, as each hit is dealt
  // by itself.
  EXPECT_EQ(Lost(target) - rounds, 3 * claws.item_proj * Cut(0.75f * Blow(claws)));
}

TEST_F(Melee, ACountOfNoneStartsNoAttackAndLeavesTheItemReady) {
  const Rouge_Enemy& target = Dummy({2, 0});
  for (const char* id : {"Item_Claws", "Item_spikeSword"}) {
    Rouge_Item& item = Arm(id, 5);
    // The negative extra cancels the item's own count, which leaves zero blows.
    item.ExtralProj = -item.item_proj;
    Trigger(item);
    Wait(1);
    EXPECT_FALSE(item.busy) << id;
    EXPECT_EQ(Lost(target), 0) << id;
  }
}

TEST_F(Melee, TheShearsSnipsDoNotDwindleOnAnImmuneEnemyInTheirWay) {
  Rouge_Item& shears = Arm("Item_scissors");
  // The immune dummy stands between the player and the target, so the snips reach it first. The
  // sum expected below has no reduction for that.
  ++Dummy({1.2f, 0}).ImmuneCount;
  const Rouge_Enemy& target = Dummy({2.1f, 0});
  Trigger(shears);
  Wait(2);
  EXPECT_EQ(Lost(target), 3 * Cut(0.34f * Blow(shears)) + Cut(1.5f * Blow(shears, 1.5f)));
}

TEST_F(Melee, TheParasolRestsOnEveryThirdBeatAndItsWaveKeepsItsHalfDamage) {
  Rouge_Item& parasol = Arm("Item_umbrellaSword", 5);
  const Rouge_Enemy &near = Dummy({2, 0}), &far = Dummy({7, 0});
  // This offset puts the checks a quarter of a second behind the beat, clear of the frame in which
  // a blow lands.
  Wait(0.25f);
  // These are running totals, so the repeated 2 is the beat on which nothing is struck.
  for (const int blows : {1, 2, 2, 3}) {
    Wait(parasol.interval);
    EXPECT_EQ(Lost(near), blows * Blow(parasol));
  }
  Wait(0.3f);
  EXPECT_GT(Lost(far), 0);
  ASSERT_FALSE(ShotsOf(parasol).empty());
  for (const Projectile* wave : ShotsOf(parasol)) EXPECT_EQ(wave->dmg_info->dmg_dmg, Blow(parasol) / 2);
}

TEST_F(Melee, TheBrambleSwordStabsBothWaysAndAtTheTopShootsThorns) {
  for (const int level : {4, 5}) {
    Start({});
    Rouge_Item& sword = Arm("Item_spikeSword", level);
    Dummy({1.5f, 0});
    const Rouge_Enemy &behind = Dummy({-2.5f, 0}), &far = Dummy({7, 0});
    Trigger(sword);
    Wait(2);
    EXPECT_EQ(Lost(behind), sword.item_proj * Blow(sword));
    EXPECT_EQ(Lost(far) > 0, level == 5);
  }
}

TEST_F(Melee, TheLollipopFlingsTheSideThatItsOwnerLastFacedAndHealsForEach) {
  Rouge_Item& lollipop = Arm("Item_lollipops");
  const Rouge_Enemy &left = Dummy({-2.5f, 0}), &right = Dummy({2.5f, 0});
  Dummy({-2, 1});
  Player().SetHp(50);
  Player().spirate_Player->SetFlip(false);
  // The attack begins while the owner faces right, and the key press turns him left before it
  // lands. Only the left side may die, so the side is chosen late.
  lollipop.IntervalAction();
  Wait(0.3f);
  Input::Send(InputEvent::Press(Key::A));
  Wait(0.05f);
  Input::Send(InputEvent::Release(Key::A));
  ASSERT_TRUE(WaitUntil([&] { return left.HasDie; }, 3));
  EXPECT_FALSE(right.HasDie);
  // The two are the left dummy and the unnamed one at (-2, 1); one point of health for each takes
  // the player from 50 to 52.
  EXPECT_EQ(lollipop.KillCount, 2);
  EXPECT_EQ(Player().Hp(), 52);
  EXPECT_NEAR(lollipop.item_timer, 0.02f * lollipop.interval, 0.05f);

  // The left side is empty now and the owner still faces it, so this attack misses. The timer
  // counts up to the interval, hence three quarters of it means a short wait.
  lollipop.IntervalAction();
  Wait(1.2f);
  EXPECT_GE(lollipop.item_timer, 0.75f * lollipop.interval) << "a miss is soon tried again";
}

TEST_F(Melee, TheStormSpearHitsOnBothWaysAndTheElectrifiedHarder) {
  Rouge_Item& spear = Arm("Item_thunderSpear");
  Rouge_Enemy &plain = Dummy({1.5f, 0}), &charged = Dummy({2.8f, 0});
  charged.BuffDics.Add(BuffId::Buff_Electric);
  Trigger(spear);
  Wait(1);
  EXPECT_EQ(Lost(plain), 2 * Blow(spear));
  EXPECT_EQ(Lost(charged), 2 * Blow(spear, 0.5f));
  EXPECT_FALSE(spear.busy);
}

TEST_F(Melee, TheFrostSpearsShardsFreezeWhomTheyHitEvenBeforeItsFirstBlow) {
  Rouge_Item& spear = Arm("Item_frozenSpear");
  Player().AddAttackSpeed(4);
  const Rouge_Enemy& far = Dummy({-7, 0});
  spear.IntervalAction();
  EXPECT_TRUE(WaitUntil([&] { return far.IsFrozen(); }, 60));
}

TEST_F(Melee, TheFrostSpearEndsAThrustHoweverSlowItsOwner) {
  Rouge_Item& spear = Arm("Item_frozenSpear");
  Player().AddAttackSpeed(-1);
  Trigger(spear);
  EXPECT_TRUE(WaitUntil([&] { return !ShotsOf(spear).empty(); }, 6));
}

TEST_F(Melee, TheTopFrostSpearWhirlsAfterItsTenthThrust) {
  Rouge_Item& spear = Arm("Item_frozenSpear", 5);
  const Rouge_Enemy& aside = Dummy({0, 4.1f});
  Wait(17);
  EXPECT_EQ(Lost(aside), 0);
  // So many shots at once mark the whirl, as opposed to the shards of a single thrust.
  ASSERT_TRUE(WaitUntil([&] { return Count(ShotsOf(spear)) > 30; }, 4));
  EXPECT_EQ(ShotsOf(spear).back()->dmg_info->dmg_tag, DamageType::Ranged);
  Wait(8);
  EXPECT_GT(Lost(aside), 0);
  EXPECT_LT(Count(ShotsOf(spear)), 10);
}

TEST_F(Melee, TheLanceStrikesOnlyOnTheMoveAndHarderWithSpeed) {
  Rouge_Item& lance = Arm("Item_cristmasSpear", 5);
  Player().SetMoveSpeed(7.5f);
  const Rouge_Enemy& target = Dummy({2, 0});
  Wait(1);
  EXPECT_EQ(Lost(target), 0);
  // The key is not released again, so the player is still moving when the blow lands.
  Input::Send(InputEvent::Press(Key::D));
  ASSERT_TRUE(WaitUntil([&] { return Lost(target) > 0; }, 1));
  EXPECT_EQ(Lost(target), Blow(lance, 3.5f));
}

TEST_F(Melee, OnlyLuckLetsTheTopHookFlingWhatItCatches) {
  for (const int luck : {-1, 33}) {
    Start({});
    Player().SetStat(StatName::stat_luck, luck);
    Rouge_Item& hook = Arm("Item_fireHook", 5);
    const Rouge_Enemy &ahead = Dummy({1.5f, 0}), &behind = Dummy({-2.5f, 0});
    // With a luck of -1 the wait has to run out, so that case lasts its full 30 seconds.
    EXPECT_EQ(WaitUntil([&] { return ahead.HasDie; }, 30), luck > 0);
    EXPECT_EQ(behind.HasDie, luck > 0);
    EXPECT_EQ(Lost(behind), Lost(ahead));
    EXPECT_GT(hook.item_CaseDamage, 0);
  }
}

TEST_F(Melee, TheSawCutsAheadAndAtTheTopBehindToo) {
  Arm("Item_saw", 4);
  // The dummies are placed along the direction that the saw itself goes by, so the test does not
  // depend on which way the player starts out.
  const Vec2 way = Rouge_Item::MoveDir();
  const Rouge_Enemy &ahead = Dummy(1.5f * way), &behind = Dummy(-1.5f * way);
  Wait(1);
  EXPECT_GT(Lost(ahead), 0);
  EXPECT_EQ(Lost(behind), 0);
  // The upgrade happens in the same run, so the dummy behind, unhurt until now, shows the
  // difference.
  Arm("Item_saw", 5);
  Wait(1);
  EXPECT_GT(Lost(behind), 0);
}

}  // namespace
