/*
 * Checks weapons that throw or launch things, mainly by counting which of their parts are showing
 * at a given moment. Items that do something special on a certain attack are held busy and made to
 * act by hand, so the test knows exactly how many attacks there have been. The others run on their
 * own timer and are polled. Targets have ample health and, where a push would spoil the result,
 * full resistance to knockback.
 */
#include "combat/areas/area.h"
#include "combat/projectiles/projectile.h"
#include "support/run_test.h"

namespace {

class Shots : public Run {
 protected:
  /// The item acts only when the test says so.
  static Rouge_Item& Hold(Name id, int level) {
    Rouge_Item& item = Give(id, level);
    // A busy item does not start attacks by its own timer, but a direct IntervalAction still
    // works.
    item.busy = true;
    return item;
  }

  /// How many instances of one of the item's templates are showing.
  template <class T = Projectile>
  static int Showing(Rouge_Item& item, std::string_view suffix) {
    const Name name = item.PartKey(suffix).name;
    // The name tells this template from the item's other parts, and Running leaves out instances
    // that are no longer in play.
    const auto shows = [&](const T* part) { return part->node->name == name && part->Running(); };
    return std::ranges::count_if(Scene::Current().FindAll<T>(), shows);
  }
};

TEST_F(Shots, OnlyTheTenthFireballAtTheTopLevelCallsAShowerWhichFallsWhereItWasCalled) {
  Rouge_Item& fireball = Hold("Item_fireBall", 4);
  for (int cast = 0; cast < 12; ++cast) fireball.IntervalAction();
  Give("Item_fireBall", 5);
  // Of these 21 casts, twelve were made below the top level and do not count towards the tenth, so
  // no shower may come yet.
  for (int cast = 0; cast < 9; ++cast) fireball.IntervalAction();
  Wait(3.1f);
  EXPECT_EQ(Showing(fireball, "1"), 0);

  fireball.IntervalAction();
  // The player leaves right after the cast, so damage at the old place shows that the shower did
  // not follow him.
  MovePlayer({-15, -15});
  Wait(1);
  EXPECT_GT(Showing(fireball, "1"), 10);
  Spawn("Enemy_zombie", {.at = kZero, .hp = 10000, .still = true});
  Wait(4);
  EXPECT_GT(fireball.item_CaseDamage, 0);
  EXPECT_EQ(Showing(fireball, "1"), 0);
}

TEST_F(Shots, TheKnifesCooldownWaitsForItsVolley) {
  Rouge_Item& knife = Give("Item_knife", 5);
  ASSERT_TRUE(WaitUntil([&] { return knife.busy; }));
  const float timer = knife.item_timer;
  EXPECT_EQ(Showing(knife, ""), 1);
  Wait(0.35f);
  EXPECT_EQ(Showing(knife, ""), 3);
  // The timer stands still for as long as the volley keeps the item busy.
  EXPECT_EQ(knife.item_timer, timer);
  EXPECT_TRUE(WaitUntil([&] { return !knife.busy; }, 0.3f));
}

TEST_F(Shots, TopLevelShurikensAreFollowedByDartsThatSlow) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 100000, .still = true});
  zombie.SetStat(StatName::stat_knockback_def, 100);
  Give("Item_shuriken", 4);
  // This wait has to run out, so it costs its full 15 seconds.
  EXPECT_FALSE(WaitUntil([&] { return zombie.IsSlower(); }, 15));
  Give("Item_shuriken", 5);
  EXPECT_TRUE(WaitUntil([&] { return zombie.IsSlower(); }, 30));
}

TEST_F(Shots, BatsHealByBitingAndLeaveACloudAtTheSeventhCallAndEveryEighthAfter) {
  Rouge_Item& bats = Hold("Item_bats", 5);
  Player().SetHp(1);
  Spawn("Enemy_zombie", {.at = {2, 0}, .hp = 100000, .still = true});
  for (int call = 1; call <= 15; ++call) {
    bats.IntervalAction();
    // The two comparisons add up as numbers: 0 clouds up to call 6, 1 from call 7 and 2 at call
    // 15. No time passes between the calls, so the first cloud is still there.
    EXPECT_EQ(Showing<Area>(bats, "Cloud"), (call >= 7) + (call >= 15)) << call;
  }
  Wait(2);
  EXPECT_GT(bats.HealValue, 0);
}

TEST_F(Shots, AFireworkBurstsOverACrowdAndAgainOnlyWithTheModifier) {
  Rouge_Item& firework = Hold("Item_fireWork", 1);
  Rouge_Enemy& struck = Spawn("Enemy_zombie", {.hp = 1000, .still = true});
  Rouge_Enemy& beside = Spawn("Enemy_zombie", {.at = {3.2f, 1.2f}, .hp = 1000, .still = true});
  struck.SetStat(StatName::stat_knockback_def, 100);
  for (const bool doubles : {false, true}) {
    Horde().SetSpecialValues(ExtraStat::DoubleExplosionRate, doubles);
    const int hpBefore = struck.Hp();
    firework.IntervalAction();
    Wait(1);
    const int hpAfterBurst = struck.Hp();
    EXPECT_GE(hpBefore - hpAfterBurst, 2 * firework.item_baseDmg);
    // The first second holds the rocket and its burst; a loss in the next two can only come from a
    // second burst.
    Wait(2);
    EXPECT_EQ(struck.Hp() < hpAfterBurst, doubles);
  }
  EXPECT_LT(beside.Hp(), 1000);
}

}  // namespace
