/*
 * Puts single enemies into a running game and checks their numbers, hits, movement and deaths. A
 * test spawns an enemy with the position, level or health it needs, strikes it or lets time run,
 * and reads the results from the enemy, the player and the horde's counters. Where the stock
 * enemies' figures would get in the way, a template called Dummy takes their place and must be
 * added before it is spawned.
 */
#include "combat/grid/grid_manager.h"
#include "combat/model/stat_config.h"
#include "core/geometry/layers.h"
#include "enemies/fsm/state_machine.h"
#include "engine/render/sprite_renderer.h"
#include "support/run_test.h"

namespace {

class Enemies : public Run {
 protected:
  /// A zombie with round numbers, on a template of its own.
  static void AddDummy(const std::string& script) {
    AddContent(Table::Resources,
               "Prefabs/Dummy: {base: Prefabs/Enemy/Enemy_zombie, Enemy_zombie_scr: remove, " + script + "}");
    AddContent(Table::ScriptableObjects, R"(
Dummy_sc:
  base: Enemies/Common
  Stat_ID: Dummy
  Stat_PrefabPath: [Dummy]
  Stats: {stat_max_hp: 100, stat_attack: 20, stat_move_speed: 200, stat_knockback_def: 5}
  Stats_up_perLevel: {stat_max_hp: 10, stat_attack: 2}
  MeleeDmgReduction: 0.2)");
  }

  // An item hit by the player. The hit writes its outcome into the returned object, which a test
  // may pass to several hits and read afterwards.
  static DmgInfoPtr Blow(int damage, float knockback = 0) {
    return NewDmgInfo(damage, false, knockback, DamageType::Item, &Player(), false, 1);
  }
};

TEST_F(Enemies, GrowWithLevelDifficultyAndPower) {
  AddDummy("Enemy_zombie_Ice: {}");
  Horde().ChangeEnemyPower(1);
  const Rouge_Enemy& enemy = Spawn("Dummy", {.level = 11});
  EXPECT_EQ(enemy.Hp(), 300);
  EXPECT_EQ(enemy.Damage, 45);
  EXPECT_FLOAT_EQ(enemy.MoveSpeed(), 2.1f);
  EXPECT_FLOAT_EQ(enemy.meleeDamageReduce, 0.225f);
  EXPECT_EQ(enemy.Stat(StatName::stat_knockback_def), 16);
}

TEST_F(Enemies, ASlimeIsAsStrongAsItIsLargeAndWalksAndDies) {
  AddDummy("Enemy_slime: {SlimeSize: 2}");
  Rouge_Enemy& slime = Spawn("Dummy", {.at = {5, 0}, .level = 11});
  // Level 11 adds nothing here: 100 and 20 are the template's own figures. At size 2 the slime
  // starts with half its health.
  EXPECT_EQ(slime.MaxHp(), 100);
  EXPECT_EQ(slime.Hp(), 50);
  EXPECT_EQ(slime.Damage, 20);
  Wait(1);
  EXPECT_NEAR(slime.Position().x, 4, 0.1f);
  Kill(slime);
  EXPECT_TRUE(WaitUntil([] { return Horde().enemiesCount == 0; }, 1));
}

TEST_F(Enemies, AKillingHitCreditsOnlyTheHealthThatWasLeft) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 70});
  const DmgInfoPtr blow = Blow(50);
  EXPECT_TRUE(zombie.OnHit(blow));
  // False for the killing hit as well as for the later one on the dead. Of 70 health the first
  // blow takes 50, the second the remaining 20 and the third nothing, which makes up the 70
  // credited below, though the blow itself still says 50.
  EXPECT_FALSE(zombie.OnHit(blow));
  EXPECT_TRUE(blow->killTarget);
  EXPECT_EQ(blow->dmg_dmg, 50);

  EXPECT_FALSE(zombie.OnHit(blow));
  EXPECT_EQ(Player().Value(), 70);
  EXPECT_EQ(Game().DealDamageSummary, 70);
  EXPECT_EQ(Player().KillCount, 1);
}

TEST_F(Enemies, OneKilledByAListenerOfTheHitIsKilledOnce) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 20});
  int kills = 0;
  Listen(Events::EnemyKilled, {&zombie, [&](const DmgInfoPtr&) { ++kills; }});
  // Runs inside the hit of 5 and kills the zombie with a hit of its own. The outer hit then finds
  // it dead, so there is one kill and just the 20 health credited.
  const auto finishOff = [&](const DmgInfoPtr&) { Hit(zombie, Player(), 99, DamageType::Special); };
  Player().eventManager.AddEvent(EntityEvents::AboutToDamageEnemy, {&zombie, finishOff});

  EXPECT_FALSE(Hit(zombie, 5));
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(Player().Value(), 20);
}

TEST_F(Enemies, LifeStealIsCappedAndPausesBetweenHits) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.hp = 1500, .still = true});
  Player().SetHp(50);
  const DmgInfoPtr bite = Blow(500);
  bite->lifeSteal = 100;
  zombie.OnHit(bite);
  zombie.OnHit(bite);
  EXPECT_EQ(Player().Hp(), 52);
  // Outlasts the pause after a heal; the second bite above fell within it and added nothing.
  Wait(0.15f);
  zombie.OnHit(bite);
  EXPECT_EQ(Player().Hp(), 62);
}

TEST_F(Enemies, AKnockPushesAwayFromTheHitByWhatItsDefenceLeaves) {
  for (const auto& [level, distance] : {std::pair{0, 2.f}, {50, 1.f}, {100, 0.f}}) {
    // The rows 0, 5 and 10 keep the three zombies out of each other's way.
    const Vec2 start(3, level / 10);
    Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = start, .level = level, .still = true});
    const DmgInfoPtr blow = Blow(1, 2);
    // Struck from the left, so the push goes to the right. Each level takes a hundredth off the
    // blow's 2 units: level 50 leaves 1 and level 100 nothing.
    blow->dmg_hitpoint = start + kLeft;
    zombie.OnHit(blow);
    Wait(0.3f);
    EXPECT_NEAR(zombie.Position().x - start.x, distance, 0.15f) << level;
    EXPECT_EQ(zombie.m_fsm->CurrentStat(), kWalkState);
  }
}

TEST_F(Enemies, ALifeEndsOnceAndLeavesNothingToTheNext) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie");
  // The zombie dies with its freeze still running, and the second waited below would let it show
  // in the next life.
  zombie.AddBuff(nullptr, BuffId::Buff_Frozen, 500, 1);
  zombie.ChangeFSMStat(kNullState, kNormalMechine, {}, 40);
  Kill(zombie);
  // These calls reach a zombie that is already dead. Another death would bring the kill count to
  // 2.
  zombie.OnKnock(1, kRight);
  zombie.ChangeToNormalActionMode();
  zombie.Die();
  ASSERT_TRUE(WaitUntil([] { return Horde().enemiesCount == 0; }, 0.6f));

  // The same address proves that the pool gave this zombie out again, without which the checks
  // below would say nothing about leftovers.
  ASSERT_EQ(&Spawn("Enemy_zombie", {.at = {8, 0}}), &zombie);
  Wait(1);
  EXPECT_EQ(Horde().killenemiesCount, 1);
  EXPECT_EQ(zombie.m_fsm->CurrentStat(), kWalkState);
  EXPECT_EQ(zombie.spriteRenderer->color, kWhite);
  EXPECT_EQ(zombie.node->Layer(), Defult_Layer::Layer_Enemy);
}

TEST_F(Enemies, WalkRoundAWallToHurtThePlayer) {
  GridCtrl& map = *GridCtrl::Instance();
  for (int y = -3; y <= 3; ++y) map.AddGridInfo(map.NewGrid({2, y}, "Barrier"));
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {4.5f, 0}, .level = 60});
  EXPECT_TRUE(WaitUntil([&] {
    // Checked each time the condition is tried, so a path through the wall fails even if the
    // zombie arrives.
    EXPECT_TRUE(map.IsWalkableInMap(zombie.Position()));
    return Player().Hp() < 100;
  }));
}

TEST_F(Enemies, KeepThePushOfTheGroundTheyStepOn) {
  GridCtrl& map = *GridCtrl::Instance();
  // Forty cells in a row leave no short way round, so the zombie runs up against the wall.
  for (int y = -19; y <= 20; ++y) map.AddGridInfo(map.NewGrid({2, y}, "Wall"));
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {3.5f, -0.5f}});
  ASSERT_TRUE(WaitUntil([&] { return zombie.m_fsm->CurrentStat() == kKnockedState; }, 1));
  EXPECT_GT(zombie.Position().x, 3.1f);
}

TEST_F(Enemies, AnIceZombieCannotBeFrozen) {
  for (const auto& [id, state] : {std::pair{"Enemy_zombie", kNullState}, {"Enemy_zombie_ice", kWalkState}}) {
    Rouge_Enemy& enemy = Spawn(id);
    enemy.AddBuff(nullptr, BuffId::Buff_Frozen, 100, 1);
    // No frame has passed since the buff was added, so the freeze has to take hold within that
    // call.
    EXPECT_EQ(enemy.m_fsm->CurrentStat(), state);
  }
}

TEST_F(Enemies, ABombThatGoesOffHurtsThePlayerAndTheHordeTwiceAsMuch) {
  // The player still loses health below, which shows that the blast does not go by this stat.
  Player().SetStat(StatName::stat_dodge, 100);
  const Rouge_Enemy& bystander = Spawn("Enemy_zombie", {.at = {3, 0}, .hp = 500, .level = 100, .still = true});
  int blast = 0;
  // Not every bomber goes off, so up to thirty are tried, until the bystander is hurt. That ends
  // the loop, so the player takes one blast as well.
  for (int tries = 0; tries < 30 && bystander.Hp() == 500; ++tries) {
    Rouge_Enemy& bomber = Spawn("Enemy_zombie_bomb", {.at = {1.5f, 0}});
    bomber.IsVoid = true;  // experience would bring a level, and that heals
    // Worked out while the bomber is alive, since afterwards it may go back to the pool.
    blast = Cut(bomber.Attack() * 1.5f);
    Kill(bomber);
    // The one that remains is the bystander.
    ASSERT_TRUE(WaitUntil([] { return Horde().enemiesCount == 1; }, 3));
  }
  EXPECT_EQ(bystander.Hp(), 500 - 2 * blast);
  EXPECT_EQ(Player().Hp(), 100 - blast);
}

}  // namespace
