/*
 * Casts thrown and sky-borne items at dummies and checks their timing, aim and damage. A typical
 * test takes an item, places a dummy, casts with IntervalAction or Trigger, lets time pass with
 * Wait, and then compares Lost with Blow or counts nodes with Parts. Since the effects take time
 * to arrive, several tests check on both sides of the expected moment.
 */
#include <set>

#include "combat/areas/area.h"
#include "combat/grid/grid_manager.h"
#include "combat/lasers/lasers.h"
#include "engine/assets/content.h"
#include "engine/base/random.h"
#include "items/item/item_config.h"
#include "support/weapon_test.h"

namespace {

// Objects that have stopped running are dropped, or spent areas would spoil the counts and the
// checks for emptiness below.
template <class T>
std::vector<T*> Live() {
  std::vector<T*> all = Scene::Current().FindAll<T>();
  std::erase_if(all, [](const T* one) { return !one->Running(); });
  return all;
}

using Throws = WeaponTest;
using Sky = WeaponTest;

TEST_F(Throws, SpikedBallsRiseAndThenFallOffTheMap) {
  Rouge_Item& balls = Hold("Item_spikedBall");
  balls.IntervalAction();
  const Node* ball = Parts(balls)[0];
  Wait(0.2f);
  EXPECT_GT(ball->Position().y, 0);
  // The pointer taken at the cast is kept, because Parts no longer lists the ball once it ends.
  // Its last position shows that it ended below the map and not in mid-air.
  ASSERT_TRUE(WaitUntil([&] { return Parts(balls).empty(); }));
  EXPECT_LT(ball->Position().y, GridCtrl::Instance()->MapLeftDown().y);
}

TEST_F(Throws, AFirecrackerHurtsOnlyWhenItsFuseEndsWhichIsSoonerAtTheTop) {
  // Each fuse is bracketed: level 1 does nothing by 3.9 s and hurts by 4.35 s, level 5 does so at
  // 3.4 s and 3.85 s. A level 5 cracker with the 4 s fuse would fail the second check.
  for (const auto& [level, seconds] : {std::pair{1, 4.f}, {5, 3.5f}}) {
    Rouge_Item& crackers = Hold("Item_firecracker", level);
    Rouge_Enemy& enemy = Dummy(kZero);
    crackers.IntervalAction();
    Wait(seconds - 0.1f);
    EXPECT_EQ(Lost(enemy), 0);
    Wait(0.45f);
    EXPECT_GT(Lost(enemy), 0);
    Kill(enemy);
  }
}

TEST_F(Throws, AFirecrackerBoughtAtItsTopLevelThrowsSlowerAndFartherButKeepsItsFuseAndItsHeading) {
  NeedConfig<ItemScobj>("Item_firecracker_sc")->item_max_level = 1;
  Rouge_Item& crackers = Hold("Item_firecracker");
  EXPECT_FLOAT_EQ(crackers.IntervalBouns, 1.3f);
  EXPECT_FLOAT_EQ(crackers.RangeBouns, 1.35f);
  const Rouge_Enemy& enemy = Dummy(kZero);
  crackers.IntervalAction();
  const Node* cracker = Parts(crackers, "_obj").at(0);
  const float heading = cracker->Rotation();
  Wait(0.5f);
  EXPECT_FLOAT_EQ(cracker->Rotation(), heading) << "it is thrown without turning to its way";
  // The waits add up to 3.9 s and then 4.35 s, the window of a level 1 fuse. One of 3.5 s would
  // have gone off already.
  Wait(3.4f);
  EXPECT_EQ(Lost(enemy), 0);
  Wait(0.45f);
  EXPECT_GT(Lost(enemy), 0);
}

TEST_F(Throws, MushroomsComeInFiveKindsOfWhichTheBlackHitsHarder) {
  Rouge_Item& mushrooms = Arm("Item_mushroom");
  Dummy({3, 0});
  mushrooms.item_proj = 1;
  // With five equally likely kinds, the chance that a given one is missing after 60 throws is 0.8
  // to the power 60, below two in a million.
  for (int cast = 0; cast < 60; ++cast) mushrooms.IntervalAction();
  Wait(0.2f);
  for (const std::string kind : {"1", "2", "3", "4", "5"}) {
    const std::vector<Node*> thrown = Parts(mushrooms, kind);
    ASSERT_FALSE(thrown.empty()) << kind;
    EXPECT_EQ(thrown[0]->Get<Projectile>()->dmg_info->dmg_dmg, Blow(mushrooms, kind == "3" ? 0.5f : 0));
  }
}

TEST_F(Throws, AMushroomsKindIsTheFifthOfItsRollInTheOrderBlackGreenFireIceThunder) {
  Rouge_Item& mushrooms = Arm("Item_mushroom");
  Dummy({3, 0});
  mushrooms.item_proj = 1;
  const std::string kByFifth[] = {"3", "2", "1", "5", "4"};
  const auto inFlight = [&] {
    int all = 0;
    for (const std::string& kind : kByFifth) all += Count(Parts(mushrooms, kind));
    return all;
  };
  std::set<int> fifths;
  for (std::uint64_t seed = 1; seed < 200 && fifths.size() < 5; ++seed) {
    ASSERT_TRUE(WaitUntil([&] { return inFlight() == 0; }));
    mushrooms.IntervalAction();
    Wait(0.05f);
    // The seed goes in after the cast but before the kind is drawn, so that draw is the first from
    // it. The copy lets the test draw the same number without advancing the game's generator. A
    // draw of 47 gives 47 / 20 = 2, hence kind "1".
    GameRandom().Seed(seed);
    Random roll = GameRandom();
    const int fifth = roll.Int(0, 100) / 20;
    fifths.insert(fifth);
    Wait(0.1f);
    ASSERT_EQ(inFlight(), 1);
    EXPECT_EQ(Count(Parts(mushrooms, kByFifth[fifth])), 1) << "seed " << seed;
  }
  EXPECT_EQ(fifths.size(), 5u);
}

TEST_F(Throws, CaltropsHurtForTenSecondsAndNeverPush) {
  Hold("Item_spike").IntervalAction();
  Wait(1.3f);
  const Vec2 spot = Live<Area>()[0]->Position() + kRight * 0.3f;
  MovePlayer({15, 15});
  const Rouge_Enemy& enemy = Dummy(spot);
  Wait(9);
  const int lost = Lost(enemy);
  Wait(1.5f);
  EXPECT_GT(Lost(enemy), lost);
  EXPECT_LT(Distance(enemy.Position(), spot), 0.01f);
  EXPECT_TRUE(Live<Area>().empty());
}

TEST_F(Sky, OnlyATenthShowerAtTheTopLevelBringsTheIcicle) {
  Rouge_Item& hail = Arm("Item_iceRain", 4);
  hail.busy = true;
  // Casts at level 4 count towards the tens: the icicle comes with the 20th cast in all, which is
  // only the fifth at level 5.
  for (int cast = 0; cast < 15; ++cast) hail.IntervalAction();
  Wait(1.1f);
  Give("Item_iceRain", 5).item_proj = 0;
  for (int cast = 15; cast < 20; ++cast) {
    EXPECT_TRUE(Parts(hail, "_gaint").empty());
    hail.IntervalAction();
  }
  ASSERT_EQ(Count(Parts(hail, "_gaint")), 1);
  const Rouge_Enemy& enemy = Dummy(Parts(hail, "_gaint")[0]->Get<Projectile>()->Proj_EndPoint + kRight);
  Wait(0.8f);
  EXPECT_EQ(Lost(enemy), hail.CreateDmg({.dmgBouns = 3, .dmgValue = 5})->dmg_dmg);
}

TEST_F(Sky, AStarLandsWhereItsEnemyStoodWhenItWasCalled) {
  Rouge_Item& wand = Arm("Item_starStuff");
  Rouge_Enemy& dodger = Dummy({3, 0});
  Trigger(wand);
  Wait(0.5f);
  // The star lands between 0.5 s and 1.2 s after the call and holds to the place, not the enemy.
  // The latecomer is hit although it stands one unit from that place.
  dodger.node->SetPosition({-3, 0});
  const Rouge_Enemy& latecomer = Dummy({4, 0});
  Wait(0.7f);
  EXPECT_EQ(Lost(dodger), 0);
  EXPECT_EQ(Lost(latecomer), Blow(wand));
}

TEST_F(Sky, ABurstStrikesOneEnemyFiveTimesAtMostAndKeepsTheRestForAnother) {
  Rouge_Item& thunder = Arm("Item_fallenThunder");
  thunder.ExtralProj = 8 - thunder.item_proj;
  // Counts the frames in which health is lost, so two bolts in one frame would pass for one. The
  // enemy is put back before each frame, so that no push can carry it off.
  const auto bolts = [this](Rouge_Enemy& enemy, float seconds) {
    int count = 0;
    const Vec2 spot = enemy.Position();
    for (int frame = 0; frame < seconds * 60; ++frame) {
      const int before = Lost(enemy);
      enemy.node->SetPosition(spot);
      Frames(1, 1 / 60.f);
      count += Lost(enemy) > before;
    }
    return count;
  };
  Trigger(thunder);
  EXPECT_EQ(bolts(Dummy({4, 0}), 2), 5);
  // This dummy appears only after the first two seconds, so the three bolts left of the eight have
  // to wait for a new target.
  EXPECT_EQ(bolts(Dummy({-2, 0}), 2), 3);
}

TEST_F(Sky, MoonbeamsCircleTheEnemyAndHoldTheCooldownForFourSeconds) {
  Rouge_Item& beams = Give("Item_fallenLaser", 5);
  Dummy({1, 0});
  const Rouge_Enemy& onTheRing = Dummy({1 + beams.item_range / 2, 0});
  beams.IntervalAction();
  // The timer still stands at 0 after 3.9 s and is running by 4.2 s, so the cooldown starts only
  // when the beams end.
  Wait(3.9f);
  EXPECT_EQ(Count(Live<ContinuousLaser>()), beams.item_proj);
  EXPECT_EQ(beams.item_timer, 0);
  EXPECT_GT(Lost(onTheRing), 0);
  Wait(0.3f);
  EXPECT_GT(beams.item_timer, 0);
}

TEST_F(Sky, ACountOfZeroLeavesNoItemStuck) {
  Dummy({3, 0});
  for (const char* id : {"Item_fallenThunder", "Item_fallenLaser", "Item_tornado", "Item_waterGirl"}) {
    Rouge_Item& item = Give(id);
    // Brings the total count to zero. The timer must still pass 0.7 s within the wait of 0.8 s,
    // which it could not if the item waited for a last projectile that never comes.
    item.ExtralProj = -item.item_proj;
    item.UpdateStat();
    item.IntervalAction();
    Wait(0.8f);
    EXPECT_GT(item.item_timer, 0.7f) << id;
    EXPECT_EQ(item.item_CaseDamage, 0) << id;
  }
}

TEST_F(Sky, TheLastWaveOfWhirlwindsFollowsTheEnemyUnlessItIsGone) {
  Rouge_Item& wind = Hold("Item_tornado", 5);
  wind.ExtralProj = 4 - wind.item_proj;
  for (const bool dies : {true, false}) {
    Rouge_Enemy& enemy = Dummy({4, 0});
    wind.IntervalAction();
    Wait(0.1f);
    EXPECT_EQ(Count(Live<Area>()), 3);
    // The enemy goes left in both passes, before the fourth whirlwind appears. If a dead enemy's
    // position were still followed, the first pass would count one on the left instead of none.
    enemy.node->SetPosition({-4, 0});
    if (dies) Kill(enemy);
    Wait(2);
    EXPECT_EQ(Count(Live<Area>()), 4);
    const auto wentLeft = [](const Area* whirlwind) { return whirlwind->Position().x < 0; };
    EXPECT_EQ(std::ranges::count_if(Live<Area>(), wentLeft), dies ? 0 : 1);
    Wait(4.6f);
    EXPECT_TRUE(Live<Area>().empty());
  }
}

TEST_F(Sky, AWhirlwindDragsItsVictimAlong) {
  const Rouge_Enemy& enemy = Dummy({2, 0});
  Hold("Item_tornado").IntervalAction();
  Wait(3.5f);
  EXPECT_GT(Lost(enemy), 0);
  EXPECT_GT(enemy.Position().x, 2.5f);
}

TEST_F(Sky, GeysersHitTheUnfrozenTwiceAsHardAndTheTopLevelAddsARing) {
  for (const int level : {1, 5}) {
    Rouge_Item& geysers = Arm("Item_waterGirl", level);
    const Vec2 step = kUp * (2.25f * geysers.item_range);
    // The dummies stand one, two and four steps out. The farthest is reached only by the ring that
    // level 5 adds.
    Rouge_Enemy &first = Dummy(step), &frozen = Dummy(step * 2.f), &fourth = Dummy(step * 4.f);
    frozen.AddBuff(&Player(), BuffId::Buff_Frozen, 75, 1);
    Trigger(geysers);
    Wait(1);
    EXPECT_EQ(Lost(first), Blow(geysers, 1));
    EXPECT_GT(Lost(frozen), 0);
    EXPECT_LT(Lost(frozen), Lost(first));
    EXPECT_EQ(Lost(fourth) > 0, level == 5);
    for (Rouge_Enemy* enemy : {&first, &frozen, &fourth}) Kill(*enemy);
  }
}

TEST_F(Throws, AShotFromTheOwnersStatsAloneFliesAndIsCreditedToTheItem) {
  Rouge_Item& item = Hold("Item_spikedBall", 3);
  Player().SetAttack(10);
  const Rouge_Enemy& enemy = Dummy({4, 0});
  const int damage = Cut(15 * Horde().GetTypeDmg(DamageType::Ranged));
  item.CreateProj(kZero, kRight, 1, "", 0);
  Wait(1);
  EXPECT_EQ(Lost(enemy), damage);
  EXPECT_EQ(item.item_CaseDamage, damage);
}

}  // namespace
