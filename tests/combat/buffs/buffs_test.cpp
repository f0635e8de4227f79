/*
 * Puts buffs on enemies and checks their ticks, their stacking, and that everything is given back
 * when they end. AddBuff starts or refreshes a buff, time plays it out, and WaitForEnd waits until
 * the owner holds none. The later tests cover immunity and the events for giving and removing,
 * including a listener that removes buffs while one is being removed.
 */
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_manager.h"
#include "core/events/events.h"
#include "core/geometry/layers.h"
#include "core/sprite_animator.h"
#include "support/run_test.h"

using enum BuffId;

namespace {

struct Buffs : Run {
  static Rouge_Enemy& Dummy(int hp = 1000) { return Spawn("Enemy_zombie", {.at = {8, 0}, .hp = hp, .still = true}); }
  static Rouge_Enemy& Walker() { return Spawn("Enemy_zombie", {.at = {10.5f, -0.5f}, .hp = 1000}); }

  // Waits for all of the owner's buffs, not one kind, and returns false if they outlast the wait,
  // so callers assert it.
  bool WaitForEnd(const Entity& owner) {
    return WaitUntil([&] { return owner.BuffDics.Empty(); });
  }
};

}  // namespace

TEST_F(Buffs, ABurnTicksForHalfItsCreatorsAttackPlusItsLevel) {
  Player().SetAttack(20);
  Rouge_Enemy& zombie = Dummy();
  zombie.elementalDmgReduce = 0.9f;
  zombie.AddBuff(&Player(), Buff_Burning, 3, 2);
  Wait(1.1f);
  // A tick costs half of 20 plus level 2, which is 12, and the elemental reduction of 0.9 takes
  // nothing off. Two ticks have passed by 1.1 s; the third completes the 36 credited to the
  // player.
  EXPECT_EQ(zombie.Hp(), 1000 - 2 * 12);
  ASSERT_TRUE(WaitForEnd(zombie));
  EXPECT_EQ(Player().Value(), 3 * 12);
}

TEST_F(Buffs, ABurnIsStokedToThreeTimesItsLengthAndDamageAtMost) {
  Rouge_Enemy& zombie = Dummy();
  zombie.AddBuff(nullptr, Buff_Burning, 2, 2);
  for (int i = 0; i < 10; ++i) zombie.AddBuff(nullptr, Buff_Burning, 1, 2);
  ASSERT_TRUE(WaitForEnd(zombie));
  // With no creator a tick starts at 2, the level. Both caps are three times the start: 2 ticks
  // become 6 and 2 damage becomes 6, although ten more were added.
  EXPECT_EQ(zombie.Hp(), 1000 - 6 * 6);
}

TEST_F(Buffs, PoisonTakesATenthButFarLessFromElitesAndBosses) {
  Rouge_Enemy &plain = Dummy(5000), &elite = Dummy(5000), &boss = Dummy(5000);
  elite.entityType = EntityType::EliteEnermy;
  boss.IsBoss = true;
  for (Rouge_Enemy* enemy : {&plain, &elite, &boss}) enemy->AddBuff(nullptr, Buff_Potion, 30, 1);
  Wait(1.5f);
  // One tick falls within 1.5 s: it takes a tenth, a hundredth and a thousandth of 5000.
  EXPECT_EQ(plain.Hp(), 4500);
  EXPECT_EQ(elite.Hp(), 4950);
  EXPECT_EQ(boss.Hp(), 4995);
}

TEST_F(Buffs, ATickThatKillsEndsTheBuffOnceAndItServesAgain) {
  for (BuffId id : {Buff_Burning, Buff_Potion}) {
    Rouge_Enemy& victim = Dummy(1);
    // A burn of length 1 has a single tick, so the death and the buff's own end fall together and
    // must not end it twice.
    victim.AddBuff(nullptr, id, id == Buff_Burning ? 1 : 25, 1);
    ASSERT_TRUE(WaitUntil([&] { return victim.HasDie; }));
    EXPECT_TRUE(victim.BuffDics.Empty());

    Rouge_Enemy &first = Dummy(), &second = Dummy();
    for (Rouge_Enemy* enemy : {&first, &second}) enemy->AddBuff(nullptr, id, 60, 1);
    Wait(0.6f);
    EXPECT_LT(first.Hp(), 1000);
    // If one buff object served both enemies after being handed back twice, their losses would
    // differ.
    EXPECT_EQ(first.Hp(), second.Hp());
  }
}

TEST_F(Buffs, ShockAndSlowDoNotStackAndGiveEverythingBack) {
  Rouge_Enemy& zombie = Walker();
  zombie.SetMoveSpeed(3);
  // The strongest slow comes in the middle, so neither the first nor the last can pass for it: 3 *
  // (1 - 0.6) = 1.2, where 50 would give 1.5 and 40 would give 1.8.
  for (int percent : {50, 60, 40}) {
    zombie.AddBuff(nullptr, Buff_Slower, 20, percent);
    zombie.AddBuff(nullptr, Buff_Electric, 20, 1);
  }
  EXPECT_FLOAT_EQ(zombie.MoveSpeed(), 1.2f);
  Hit(zombie, Player(), 100, DamageType::Elemental);
  EXPECT_EQ(zombie.Hp(), 850);

  ASSERT_TRUE(WaitForEnd(zombie));
  EXPECT_EQ(zombie.MoveSpeed(), 3);
  EXPECT_EQ(zombie.elementalDmgReduce, 0);
}

TEST_F(Buffs, ControlMakesAnEnemyHarmlessAndThenHandsItBack) {
  for (BuffId id : {Buff_Frozen, Buff_Fear, Buff_partyTime}) {
    Rouge_Enemy& zombie = Walker();
    const Vec2 start = zombie.Position();
    zombie.AddBuff(nullptr, id, 50, 1);
    Wait(0.9f);
    EXPECT_FALSE(zombie.OpenColliderDamage());
    // Only the frozen enemy may stay put; the other two have to move.
    EXPECT_EQ(zombie.Position() == start, id == Buff_Frozen);
    EXPECT_TRUE(id != Buff_Fear || zombie.Position().x > start.x + 1);

    ASSERT_TRUE(WaitForEnd(zombie));
    const float distance = Length(zombie.Position());
    Wait(1);
    EXPECT_LT(Length(zombie.Position()), distance - 0.5f);
    EXPECT_TRUE(zombie.OpenColliderDamage() && zombie.spirate_Player->play);

    zombie.AddBuff(nullptr, id, 50, 1);
    // Death under control must clear the buff without bringing back the layer of the living, and a
    // buff given to the dead must not take hold.
    Kill(zombie);
    zombie.AddBuff(nullptr, id, 50, 1);
    EXPECT_TRUE(zombie.BuffDics.Empty());
    EXPECT_EQ(zombie.node->Layer(), Defult_Layer::Layer_DieEnemy);
  }
}

TEST_F(Buffs, ImmunityDispelsAndBlocksUntilItsLastHolderGoes) {
  Rouge_Enemy& zombie = Dummy();
  zombie.AddBuff(nullptr, Buff_Frozen, 50, 1);
  zombie.AddImmuneBuffs(Buff_Frozen, 2, true);
  for (bool frozen : {false, true}) {
    // Immunity is counted. With one of two holders left the new freeze is refused, and the old one
    // must be gone as well, or IsFrozen would be true. The second removal brings the count to zero
    // and lets the freeze in.
    zombie.RemoveImmuneBuffs(Buff_Frozen, 1);
    zombie.AddBuff(nullptr, Buff_Frozen, 50, 1);
    EXPECT_EQ(zombie.IsFrozen(), frozen);
  }
}

TEST_F(Buffs, TheGiverHearsOfWhatItAppliesButNotOfWhatSpreads) {
  std::vector<BuffId> heard;
  Player().eventManager.AddEvent(EntityEvents::BuffGiven,
                                 {&Player(), [&](Buff* buff) { heard.push_back(buff->buff_ID); }});
  Rouge_Enemy& zombie = Dummy();
  zombie.AddBuff(&Player(), Buff_Burning, 5, 1, true);
  zombie.AddBuff(&Player(), Buff_Puzzle, 5, 1);
  zombie.AddBuff(&Player(), Buff_Grativation, 5, 1);
  zombie.AddBuff(&Player(), Buff_Burning, 5, 1);
  // The burn marked as spreading is not reported, nor is the puzzle, which does not take hold. The
  // last burn is, although the enemy already burns.
  EXPECT_EQ(heard, (std::vector{Buff_Grativation, Buff_Burning}));
  EXPECT_FALSE(zombie.IsPuzzle());
}

TEST_F(Buffs, ARemovedBuffIsStillListedWhileItsOwnerHearsOfIt) {
  Rouge_Enemy& zombie = Dummy();
  std::string heard;
  zombie.eventManager.AddEvent(EntityEvents::BuffRemoved, {&zombie, [&](Buff* buff) {
                                                             const BuffId id = buff->buff_ID;
                                                             heard += zombie.m_buffmgr->ContainsBuff(id) &&
                                                                              zombie.BuffDics.Contains(id)
                                                                          ? "listed "
                                                                          : "gone ";
                                                             // Removing the buff again from inside its own event
                                                             // must not raise the event again, or this would
                                                             // never end. RemoveAllBuff raises it once for the
                                                             // slow, nested in the first, which gives exactly two
                                                             // entries.
                                                             zombie.RemoveBuff(id);
                                                             zombie.m_buffmgr->RemoveAllBuff();
                                                           }});
  zombie.AddBuff(nullptr, Buff_Frozen, 50, 1);
  zombie.AddBuff(nullptr, Buff_Slower, 50, 40);
  zombie.RemoveBuff(Buff_Frozen);
  EXPECT_EQ(heard, "listed listed ") << "the frozen buff, then the slow that its listener removed";
  EXPECT_TRUE(zombie.BuffDics.Empty());
  EXPECT_FALSE(zombie.m_buffmgr->ContainsBuff(Buff_Slower));
}
