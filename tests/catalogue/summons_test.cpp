/*
 * Follows companions and orbiting weapons through their movement, attacks and growth. The tests
 * reach into an item's parts by suffix, read or set their positions, and compare the damage with
 * the place where each part was. Items are either left to run frame by frame or held and told to
 * act, and a count or range changed by hand takes effect through UpdateStat. Several tests pin
 * enemies to the parts, because these wander by themselves and would otherwise hit at
 * unpredictable times.
 */
#include <set>

#include "combat/projectiles/projectile.h"
#include "core/geometry/static_func.h"
#include "engine/base/random.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "support/item_test.h"

namespace {

class Summons : public ItemTest {};

TEST_F(Summons, PuppetsSwingBelowTheirPivotsAndAreHungAgainWhereThePlayerHasGone) {
  Rouge_Item& puppets = Give("Item_aliceDoll");
  ASSERT_EQ(Parts(puppets).size(), 1u);
  const Node* puppet = Parts(puppets)[0];
  const LineRenderer* string = puppet->Get<LineRenderer>();
  // The first point of the string is the pivot. It is copied here because the puppet is hung again
  // later, and the swing has to be measured from the old place.
  const Vec2 pivot = string->Points()[0];
  MovePlayer({12, 0});
  float left = 0, right = 0;
  for (int frame = 0; frame < 9 * 75; ++frame) {
    Frames(1);
    const Vec2 hang = puppet->Position() - pivot;
    // The string keeps its length throughout the swing, so the puppet moves on a circle around the
    // pivot.
    ASSERT_NEAR(Length(hang), 4 * puppets.item_range, 0.01f);
    ASSERT_LT(hang.y, 0);
    left = std::min(left, hang.x);
    right = std::max(right, hang.x);
  }
  EXPECT_NEAR(left, -right, 0.2f);
  Wait(1.1f);
  // The puppet has been hung again by now, with its pivot within range of where the player went.
  EXPECT_LE(Distance(string->Points()[0], {12, 0}), puppets.item_range + 0.01f);
}

TEST_F(Summons, TheTopLevelAddsAPuppetOfTwiceTheSizeOnALongString) {
  Rouge_Item& puppets = Give("Item_aliceDoll", 5);
  ASSERT_EQ(Count(Parts(puppets)), puppets.item_proj + 1);
  const Node* large = Parts(puppets).back();
  // An ordinary puppet is scaled to twice the range, so four times the range is double its size.
  EXPECT_FLOAT_EQ(large->Scale().x, 4 * puppets.item_range);
  EXPECT_NEAR(Distance(large->Position(), kUp * puppets.item_range), 5, 0.01f);
}

TEST_F(Summons, CountsBeyondWhatAnItemHoldsAreCappedAndNoneAtAllIsHarmless) {
  // The most parts of each item that may show at once, however many are asked for.
  const std::pair<const char*, int> kMost[] = {
      {"Item_aliceDoll", 20}, {"Item_thunderReplusion", 9}, {"Item_holySword", 30}, {"Item_yingyangyu", 30},
      {"Item_swordSoul", 30}, {"Item_swordSoul2", 30},      {"Item_spikeBox", 12}};
  for (const auto& [id, most] : kMost) {
    SCOPED_TRACE(id);
    Rouge_Item& item = Give(id);
    // The extra cancels the item's own count. With none to send out, the item must still finish
    // and not stay busy.
    item.ExtralProj = -item.item_proj;
    item.UpdateStat();
    item.IntervalAction();
    Frames(12, 0.25f);
    EXPECT_FALSE(item.busy);

    item.ExtralProj = 100;
    item.UpdateStat();
    item.IntervalAction();
    int seen = 0;
    for (int frame = 0; frame < 12; ++frame) {
      Frames(1, 0.25f);
      // Some of these parts come and go, so the highest count over three seconds is kept instead
      // of the last.
      seen = std::max(seen, Count(Parts(item)));
    }
    EXPECT_GT(seen, 1);
    EXPECT_LE(seen, most);
  }
}

TEST_F(Summons, TheRagDollDashesUntilItsTargetDiesAndThenRests) {
  Rouge_Item& doll = Give("Item_aliceDoll2");
  Rouge_Enemy& first = Dummy({1, 1});
  Wait(1.5f);
  EXPECT_GE(doll.item_CaseDamage, 3 * doll.item_baseDmg);

  Kill(first);
  // The new target stands where the old one died, so only the doll's rest can explain that it
  // stays unhurt.
  const Rouge_Enemy& second = Dummy({1, 1});
  Wait(doll.interval);
  EXPECT_EQ(second.Hp(), second.MaxHp());
  EXPECT_LT(Distance(Parts(doll)[0]->Position(), {-1, 1}), 0.1f);
  Wait(0.6f);
  EXPECT_LT(second.Hp(), second.MaxHp());

  MovePlayer({-15, 0});
  Wait(doll.interval);
  // The doll is back at its resting place, one to the left of the player and one above, now
  // counted from (-15, 0).
  EXPECT_LT(Distance(Parts(doll)[0]->Position(), {-16, 1}), 0.5f) << "it gives up when its owner leaves";
}

TEST_F(Summons, EachJellyBringsItsOwnStatusButTheFourthAndFifth) {
  const float debuffPower = Rouge_Item::DebuffPower();
  Rouge_Item& jellies = Give("Item_slimeFamily", 5);
  EXPECT_FLOAT_EQ(Rouge_Item::DebuffPower(), debuffPower + 0.25f);

  // One set for each slot. The last two are empty, so any status seen on their victims is a
  // failure.
  const std::set<BuffId> kExpected[] = {{BuffId::Buff_Slower}, {BuffId::Buff_Burning}, {BuffId::Buff_Frozen}, {}, {}};
  std::set<BuffId> seen[5];
  Rouge_Enemy* victims[5];
  // Five places 72 degrees apart on a circle of radius 4, to keep each jelly with its own victim.
  const auto spot = [](int slot) { return StaticFunc::GetDir(72.f * slot) * 4.f; };
  for (int slot = 0; slot < 5; ++slot) victims[slot] = &Dummy(spot(slot));
  for (int frame = 0; frame < 1500; ++frame) {
    for (int slot = 0; slot < 5; ++slot) {
      // Both are put back on every frame, since the jelly wanders and the victim may be pushed.
      Parts(jellies, std::to_string(slot)).at(0)->SetPosition(spot(slot));
      victims[slot]->node->SetPosition(spot(slot));
      for (BuffId id : {BuffId::Buff_Slower, BuffId::Buff_Burning, BuffId::Buff_Frozen, BuffId::Buff_Electric}) {
        // Statuses run out, so each is noted when seen. The loop covers 1500 * 0.05 = 75 seconds,
        // which gives chance effects time to show.
        if (victims[slot]->BuffDics.Contains(id)) seen[slot].insert(id);
      }
    }
    Frames(1, 0.05f);
  }
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(seen[slot], kExpected[slot]) << slot;
  // The fifth jelly deals about three times the damage of the fourth.
  EXPECT_NEAR(Share(Lost(*victims[4]), Lost(*victims[3])), 3, 0.3f);
}

TEST_F(Summons, EveryJellyRollsForItsStatusAtEachAttackEvenTheOneWithNoneToGive) {
  Rouge_Item& jellies = Give("Item_slimeFamily");
  const auto drawsOfAnAttack = [&] {
    jellies.interval = 0;
    // Standing on the player, no jelly wants a new place to wander to, so only the attack draws.
    for (int slot = 0; slot < jellies.item_cur_level; ++slot) {
      Parts(jellies, std::to_string(slot)).at(0)->SetPosition(Player().node->Position());
    }
    // A copy of the generator from before the attack. Drawing from it until its state matches the
    // real one tells how many numbers the attack used; the limit of 1000 ends the search if the
    // states never meet.
    Random before = GameRandom();
    jellies.OnUpadate(0.001f);
    int draws = 0;
    for (; before.State() != GameRandom().State() && draws < 1000; ++draws) before.Int(0, 1);
    return draws;
  };
  const int one = drawsOfAnAttack();
  ASSERT_GT(one, 0);
  for (int level = 2; level <= 5; ++level) {
    Give("Item_slimeFamily", level);
    // Each jelly draws equally often, so at level 3, for example, an attack uses three times the
    // draws of one jelly.
    EXPECT_EQ(drawsOfAnAttack(), level * one) << level;
  }
}

TEST_F(Summons, JelliesAttackOnlyOnceTheirIntervalIsPassedAndShowNoCountdown) {
  Rouge_Item& jellies = Give("Item_slimeFamily");
  Rouge_Enemy& enemy = Dummy({10, 10});
  const auto tick = [&](float seconds) {
    // The enemy is brought to the jelly, so that only the timer decides whether it is hurt.
    enemy.node->SetPosition(Parts(jellies, "0").at(0)->Position());
    jellies.OnUpadate(seconds);
    return Lost(enemy);
  };
  jellies.interval = 0.5f;
  // Reaching the interval exactly is not enough; the next hundredth of a second takes the timer
  // past it.
  EXPECT_EQ(tick(0.5f), 0);
  EXPECT_GT(tick(0.01f), 0);
  Wait(2);
  EXPECT_EQ(jellies.widget.itemCDText->Value(), "");
}

TEST_F(Summons, SummonsResizeOnlyWhenTheirReachHasReallyChanged) {
  struct Case {
    const char* id;
    const char* part;
    // The first is the size for one unit of range, the second the smallest change of range that
    // leads to a resize.
    float scalePerRange, least;
    bool shrinks;
  };
  for (const Case& c :
       {Case{"Item_aliceDoll", "", 2, 0.1f, false}, Case{"Item_yingyangyu", "", 4, 0.02f, false},
        Case{"Item_slimeFamily", "0", 4, 0.05f, false}, Case{"Item_godnessStatue", "", 0.25f, 0.05f, true}}) {
    Start({});
    Rouge_Item& item = Give(c.id);
    Node* part = Parts(item, c.part).at(0);
    // For the statue it is the first child that is scaled, not the part itself.
    if (std::string_view(c.id) == "Item_godnessStatue") part = part->Child(0);
    // Gives the size after the change, and the size that fits the new reach.
    const auto resizeBy = [&](float change) {
      item.ExtraRange += change;
      item.UpdateStat();
      return std::pair(part->Scale().x, c.scalePerRange * item.item_range);
    };
    const float first = part->Scale().x;
    EXPECT_FLOAT_EQ(resizeBy(0.9f * c.least).first, first) << c.id;
    // The change is added to the one before, which was too small by itself. For the doll 0.09 and
    // 0.11 make 0.2, twice the threshold, and the size then fits the whole of it.
    const auto [grown, grownFit] = resizeBy(1.1f * c.least);
    EXPECT_FLOAT_EQ(grown, grownFit) << c.id;
    const auto [shrunk, shrunkFit] = resizeBy(-1);
    // Of the four, only the statue follows a smaller range; the others keep the size they had
    // grown to.
    EXPECT_FLOAT_EQ(shrunk, c.shrinks ? shrunkFit : grown) << c.id;
  }
}

TEST_F(Summons, TheBurgerHealsOnlyNearbyAndWalksAfterThePlayer) {
  const auto regeneration = [] { return Player().Stat(StatName::stat_life_regeneration); };
  Player().SetHp(10);
  Rouge_Item& burger = Give("Item_humburger");
  EXPECT_EQ(regeneration(), 2);
  Wait(burger.interval + 0.1f);
  EXPECT_GE(burger.HealValue, 4);

  Wait(2);
  MovePlayer({18, 0});
  Wait(2.5f);
  EXPECT_EQ(regeneration(), 0);
  // Out of reach the timer runs backwards, so the player cannot come back to a heal that is nearly
  // ready.
  EXPECT_LE(burger.item_timer, 0) << "the next heal's charge drains away";
  // The player stands still, so the burger itself has to close the distance.
  EXPECT_TRUE(WaitUntil([&] { return regeneration() == 2; }));
}

TEST_F(Summons, WispsCountEachKillOnceAndGiveOnePointOfHealthAtATime) {
  Rouge_Item& wisps = Hold("Item_soulCollecter", 5);
  const Vec2 spot = Parts(wisps, "_0").at(0)->Position();
  EXPECT_NEAR(Length(spot), 3, 0.01f);
  const auto feed = [&](int kills) {
    for (int k = 0; k < kills; ++k) Spawn("Enemy_zombie", {.at = spot, .hp = 1, .still = true});
    wisps.IntervalAction();
  };
  // These survive the wisp's hits. If hits were counted in place of kills, they would bring the
  // first point of health too early.
  for (int k = 0; k < 3; ++k) Dummy(spot + kRight * 0.1f);
  const int before = Player().MaxHp();
  feed(19);
  EXPECT_EQ(Player().MaxHp(), before);
  // This makes 40 kills, enough for two points at 20 each, but one action pays out only one.
  feed(21);
  EXPECT_EQ(Player().MaxHp(), before + 1);
  feed(0);
  // The second point came with the call before, so this one must add nothing.
  feed(0);
  EXPECT_EQ(Player().MaxHp(), before + 2);
}

TEST_F(Summons, ASparkOrbElectrifiesAllThatItHitsOrNone) {
  Rouge_Item& orbs = Hold("Item_thunderReplusion");
  Frames(1);
  const Vec2 spot = Parts(orbs).at(0)->Position();
  // Both stand on the same spot, so a strike that reaches one reaches the other.
  const Rouge_Enemy &one = Dummy(spot), &other = Dummy(spot);
  // Stops at the first strike that electrifies either; if each enemy had its own roll, one of them
  // would often be left out.
  for (int k = 0; k < 300 && !one.IsElectric() && !other.IsElectric(); ++k) orbs.IntervalAction();
  EXPECT_TRUE(one.IsElectric() && other.IsElectric());
}

TEST_F(Summons, WingedSwordsKeepComingBackToTheirOwner) {
  Rouge_Item& swords = Give("Item_holySword");
  const Node* sword = Parts(swords).at(0);
  // The owner stays in place for two flights and then moves, so the last return has to find his
  // new position.
  for (const Vec2 owner : {kZero, kZero, Vec2(10, 5)}) {
    MovePlayer(owner);
    EXPECT_TRUE(WaitUntil([&] { return Distance(sword->Position(), owner) > 3; }, 1));
    EXPECT_TRUE(WaitUntil([&] { return Distance(sword->Position(), owner) < 1.8f; }, 2.5f));
  }
}

TEST_F(Summons, HarmonyOrbsStayOnTheMapAndScatterCharmsSoonerAtTheTopLevel) {
  const auto charms = [] { return std::ranges::count_if(Scene::Current().FindAll<Projectile>(), &Component::Running); };
  Rouge_Item& orbs = Give("Item_yingyangyu", 5);
  Wait(1.9f);
  EXPECT_EQ(charms(), 0);
  Wait(0.2f);
  // Each orb scatters six charms and one more for every orb: with three orbs, for example, 3 * (6
  // + 3) = 27.
  EXPECT_EQ(charms(), orbs.item_proj * (6 + orbs.item_proj));
  // Twenty seconds in steps of a tenth, long enough for the orbs to meet the edges of the map.
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1, 0.1f);
    for (const Node* orb : Parts(orbs)) ASSERT_TRUE(StaticFunc::IsWalkeable(orb->Position()));
  }
}

TEST_F(Summons, SpiritBladesDiveReturnAndShedWavesOnlyAtTheTopLevel) {
  for (const int level : {4, 5}) {
    Start({});
    Rouge_Item& blades = Give("Item_swordSoul", level);
    const Rouge_Enemy& enemy = Dummy({3, 0});
    ASSERT_TRUE(WaitUntil([&] { return Lost(enemy) > 0; }));
    const float timer = blades.item_timer;
    Wait(0.6f);
    for (const Node* blade : Parts(blades)) EXPECT_LT(Distance(blade->Position(), {3, 0}), 0.1f);
    EXPECT_EQ(Parts(blades, "_proj").empty(), level < 5);
    // The cooldown stands still while the blades are out.
    EXPECT_EQ(blades.item_timer, timer);
    Wait(1.6f);
    // An exact comparison, as the blades end up on the player's own position and do not merely
    // come near it.
    for (const Node* blade : Parts(blades)) EXPECT_EQ(blade->Position(), kZero);
  }
}

TEST_F(Summons, TheSwordRingClosesWhereItFormedAndCutsRightThroughAtTheTopLevel) {
  for (const int level : {4, 5}) {
    Start({});
    Rouge_Item& ring = Give("Item_swordSoul2", level);
    // Leaves a single sword, so that the damage on either side can be traced to its path.
    ring.ExtralProj = 1 - ring.item_proj;
    const Rouge_Enemy &above = Dummy({0, 2}), &below = Dummy({0, -2});
    ASSERT_TRUE(WaitUntil([&] { return !Parts(ring).empty(); }));
    // The ring has formed by now. The dummies stay behind, so they are hurt only if it closes
    // where it was.
    MovePlayer({10, 0});
    ASSERT_TRUE(WaitUntil([&] { return Parts(ring).empty(); }));
    EXPECT_GT(Lost(above), 0);
    // The lone sword comes from above. Below the top level it stops short of the lower dummy, and
    // at the top level it goes on through.
    EXPECT_EQ(Lost(below) > 0, level == 5);
  }
}

TEST_F(Summons, SpikedBoardsSweepEnemiesTowardEachOtherAndVanish) {
  Rouge_Item& boards = Hold("Item_spikeBox");
  boards.IntervalAction();
  const std::vector<Node*> pair = Parts(boards);
  ASSERT_EQ(pair.size(), 2u);
  const Vec2 left = pair[0]->Position(), right = pair[1]->Position();
  const Rouge_Enemy &one = Dummy(left + kRight * 0.5f), &other = Dummy(right + kLeft * 0.5f);
  Wait(0.6f);
  EXPECT_NEAR(pair[0]->Position().x, pair[1]->Position().x, 0.01f);
  // The dummy began 0.5 from the board's starting place, so at more than 0.7 it has really been
  // pushed.
  EXPECT_GT(one.Position().x, left.x + 0.7f);
  EXPECT_LT(other.Position().x, right.x - 0.7f);
  Wait(1);
  EXPECT_TRUE(Parts(boards).empty());
}

}  // namespace
