/*
 * Checks, in a full run, how a hit is put together from the horde's and the player's bonuses, how
 * a kill is credited, and how a target's stats look through the hit interface. The two ways of
 * calling NewDmgInfo are compared side by side because they treat the same piercing differently.
 */
#include "support/run_test.h"

TEST_F(Run, PlayerDamageFollowsTheRunsBonusesAndThePlayersPiercing) {
  Horde().ChangeTypeDmg(DamageType::Melee, 0.25f);
  Horde().ChangeSpecialValues(ExtraStat::DamageBouns, 0.5f);
  Player().AddProjPrecing(4);
  const auto full = [](DamageType tag, float bonus) {
    return NewDmgInfo(10, false, 0, tag, nullptr, 0, 0, true, bonus);
  };
  const auto brief = [](DamageType tag) { return NewDmgInfo(10, false, 0, tag, &Player(), true, 1); };

  EXPECT_EQ(full(DamageType::Melee, 1)->dmg_dmg, 18);
  // Halving the last argument lowers the damage from 18 to 15. It weakens the bonuses rather than
  // the whole hit, which would fall below the plain 10.
  EXPECT_EQ(full(DamageType::Melee, 0.5f)->dmg_dmg, 15);
  EXPECT_FLOAT_EQ(full(DamageType::Melee, 1)->ignore_armor, 0.4f);
  // The same 4 points of piercing ignore 0.4 of the armour in the full form but 0.2 here. Minion
  // hits still get 0.4, and Special ignores it entirely.
  EXPECT_FLOAT_EQ(brief(DamageType::Melee)->ignore_armor, 0.2f);
  EXPECT_FLOAT_EQ(brief(DamageType::Minion)->ignore_armor, 0.4f);
  EXPECT_EQ(brief(DamageType::Special)->ignore_armor, 1);
  EXPECT_TRUE(full(DamageType::Melee, 1)->SystemDmg);
  EXPECT_FALSE(brief(DamageType::Melee)->SystemDmg);
}

TEST_F(Run, AnEnemyFlungOffTheScreenIsCreditedAndDiesOnce) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 37});
  zombie.AddBuff(nullptr, BuffId::Buff_Frozen, 500, 1);
  zombie.OutScreen(kRight, &Player());
  // The second call must add nothing: the 37 health is credited once and one kill is counted.
  zombie.OutScreen(kRight, &Player());
  EXPECT_EQ(Player().Value(), 37);
  EXPECT_EQ(Player().KillCount, 1);
  Wait(2.5f);
  // The zombie is frozen when it is flung, yet it must still fly off the screen, and its buffs
  // must be gone afterwards.
  EXPECT_GT(zombie.Position().x, 17);
  EXPECT_EQ(Horde().killenemiesCount, 1);
  EXPECT_TRUE(zombie.BuffDics.Empty());
}

TEST_F(Run, ATargetsArmourAndAttackAreWrittenToTheBaseAndReadWithTheTemporaryBonus) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie");
  IHitReciver& target = zombie;
  zombie.m_baseStat->ChangeTempStatValue(StatName::stat_armor, 4);
  zombie.m_baseStat->ChangeTempStatValue(StatName::stat_attack, 2);
  target.SetDef(10);
  target.SetAtk(7);
  // The setter writes 10 as the base without taking off the temporary 4, so the getter reads 14.
  // Attack goes the same way: 7 written, 9 read.
  EXPECT_EQ(zombie.BaseStatOf(StatName::stat_armor), 10);
  EXPECT_EQ(target.Def(), 14);
  EXPECT_EQ(zombie.BaseStatOf(StatName::stat_attack), 7);
  EXPECT_EQ(target.Atk(), 9);
}
