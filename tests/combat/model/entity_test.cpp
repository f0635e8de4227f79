/*
 * Puts a minimal entity on a stat block made from a config and a set of bonuses, then checks how
 * base values, temporary changes and growth combine. Begin builds the block, so bonuses that
 * should count from the start are filled in before it. Health, move speed and damage reduction are
 * read back through the entity, as other code would see them.
 */
#include "combat/model/entity.h"

#include "combat/model/stat_config.h"
#include "enemies/manager/enemy_manager.h"
#include "support/engine_test.h"

using enum StatName;

namespace {

struct Fighter final : Entity {
  // Keeps the last reported change, so that a test can see the amount that really took effect and
  // not the amount asked for.
  void OnStatValueChanged(StatName, int change) override { lastChange = change; }
  int lastChange = 0;
};

struct Stats : EngineTest {
  Stats() {
    config.Stats[stat_max_hp] = 100;
    config.Stats[stat_attack] = 10;
    config.Stats[stat_move_speed] = 300;
  }

  BaseStat& Begin() {
    // The block gets the config by address, so the config must outlive it. Calling Begin again
    // replaces the entity's block, and a reference from an earlier call must then no longer be
    // used.
    fighter->m_baseStat = std::make_shared<BaseStat>(&config, bonuses, fighter);
    return *fighter->m_baseStat;
  }

  BaseStatScobj config;
  BaseStat bonuses;
  Fighter* fighter = NewNode("Fighter")->Add<Fighter>();
};

}  // namespace

TEST_F(Stats, ARelativeChangeLeavesARunningPotionTemporary) {
  BaseStat& stats = Begin();
  stats.ChangeTempStatValue(stat_attack, 50);
  stats.ChangeTempStatValue(stat_move_speed, 200);
  // The added point must go on the base of 10, not on the current 60. Otherwise the potion's 50
  // would stay after it is cleared and the attack would end at 61 instead of 11.
  fighter->AddAttack(1);
  // Speed is stored in hundredths, and 0.29f is slightly less than 0.29. Cutting off the fraction
  // could add 28, so 329 needs rounding.
  fighter->AddMoveSpeed(0.29f);
  stats.SetTempStatValue(stat_attack, 0);
  stats.SetTempStatValue(stat_move_speed, 0);
  EXPECT_EQ(fighter->Attack(), 11);
  EXPECT_EQ(fighter->Stat(stat_move_speed), 329);
}

TEST_F(Stats, TheKeptMoveSpeedFollowsEveryWayOfChangingIt) {
  // A pointer, because one of the changes below replaces the whole block.
  BaseStat* stats = &Begin();
  const std::function<void()> changes[] = {
      [&] { fighter->AddMoveSpeed(0.5f); },
      [&] { stats->SetStatValue(stat_move_speed, 120); },
      [&] { stats->ChangeTempStatValue(stat_move_speed, -30); },
      [&] { stats->SetTempStatValue(stat_move_speed, 40); },
      [&] {
        stats->AddBaseStatValue([] {
          StatTable<int> amounts;
          amounts[stat_move_speed] = 7;
          return amounts;
        }());
      },
      [&] { stats->LevelUp(1); },
      [&] { stats->ReSet(); },
      // A new block, very likely where the old one was.
      [&] {
        config.Stats[stat_move_speed] = 250;
        fighter->m_baseStat.reset();
        stats = &Begin();
      },
      // A block that no longer tells the entity anything.
      [&] {
        stats->RemoveEntity();
        stats->SetStatValue(stat_move_speed, 90);
      },
  };
  // Without growth per level the LevelUp entry would not alter the speed and would prove nothing.
  stats->up_perLevel[stat_move_speed] = 5;
  for (int i = 0; i < std::ssize(changes); ++i) {
    // Reading before the change matters: it gives the entity a chance to keep the old speed, which
    // the second reading would then expose as stale.
    EXPECT_EQ(fighter->MoveSpeed(), fighter->Stat(stat_move_speed) / 100.f);
    changes[i]();
    EXPECT_EQ(fighter->MoveSpeed(), fighter->Stat(stat_move_speed) / 100.f) << "change " << i;
  }
}

TEST_F(Stats, ChangedHealthStaysInRangeButSetHealthMayGoBelowZero) {
  BaseStat& stats = Begin();
  stats.ChangeStatValue(stat_current_hp, -500);
  // Only the 100 points that were there can be lost, and that is the amount reported.
  EXPECT_EQ(fighter->lastChange, -100);
  stats.ChangeTempStatValue(stat_max_hp, 20);
  stats.ChangeStatValue(stat_current_hp, 500);
  EXPECT_EQ(fighter->Hp(), 120);

  fighter->SetHp(120);
  // SetHp stops at 100, the maximum without the temporary 20, although ChangeStatValue has just
  // reached 120. AddHp then goes from 100 to -30 without stopping at zero.
  EXPECT_EQ(fighter->Hp(), 100);
  fighter->AddHp(-130);
  EXPECT_EQ(fighter->Hp(), -30);
}

TEST_F(Stats, ThePlayerBringsItsBonusesIntoTheRun) {
  NewNode("Enemies")->Add<EnemyCtrl>();
  bonuses.ChangeStatValue(stat_max_hp, 20);
  bonuses.AddUpExtraValues(ExtraStat::RecoverHpBouns, 0.5f);
  bonuses.AddUpCardValue(DamageType::Melee, 1);
  BaseStat& stats = Begin();
  EXPECT_EQ(fighter->Hp(), 120);
  // A card value of 1 adds a whole extra share, so 10 becomes 20.
  EXPECT_EQ(NewDmgInfo(10, false, 0, DamageType::Melee, nullptr, true, 1)->dmg_dmg, 20);

  fighter->SetHp(10);
  stats.ChangeStatValue(stat_current_hp, 30);
  // The recovery bonus of 0.5 turns 30 into 45, and 10 + 45 = 55.
  EXPECT_EQ(fighter->Hp(), 55);
}

TEST_F(Stats, GrowthArrivesInWholePointsAndKeepsItsFractions) {
  bonuses.up_perLevel[stat_attack] = 0.4f;
  bonuses.up_perLevel[stat_luck] = -0.3f;
  BaseStat& stats = Begin();
  stats.LevelUp(1);
  EXPECT_EQ(fighter->Attack(), 10);
  // Fractions round down, not towards zero, so -0.3 already costs a whole point while +0.4 gives
  // none yet.
  EXPECT_EQ(fighter->Luck(), -1);
  for (int level = 1; level < 100; ++level) stats.LevelUp(1);
  // A hundred levels of 0.4 add about 40 to the base of 10. Dropping the fraction at each level
  // would leave it at 10.
  EXPECT_NEAR(fighter->Attack(), 50, 3);
}

TEST_F(Stats, ReductionGoesByTagAndArmourIgnore) {
  fighter->meleeDamageReduce = 0.5f;
  fighter->specialDamageReduce = 0.9f;
  // Ignoring half of a 0.5 reduction leaves 0.25, so 100 becomes 75. Ranged has no reduction here,
  // and an ignore of 1 cancels the 0.9 on Special. A hit of zero stays zero for Melee but counts
  // as 1 for Item.
  const struct {
    int damage;
    DamageType tag;
    float ignore;
    int left;
  } cases[] = {{100, DamageType::Melee, 0.5f, 75},
               {0, DamageType::Melee, 0, 0},
               {100, DamageType::Ranged, 0, 100},
               {100, DamageType::Special, 1, 100},
               {0, DamageType::Item, 0, 1}};
  for (const auto& hit : cases) {
    EXPECT_EQ(fighter->ReduceDmg({hit.damage, false, 0, hit.tag, nullptr, hit.ignore, 0, false, 1}), hit.left);
  }
}
