/*
 * Checks what the horde keeps for the whole run: its modifiers, growth, waves, rewards, scene
 * events and spawn points. The tests set its public values or raise the game's events directly,
 * let time run and count what is then in play. The last test goes the long way, from the menu
 * until the run is lost.
 */
#include "combat/grid/grid_manager.h"
#include "combat/pickups/chest.h"
#include "combat/pickups/coins.h"
#include "combat/pickups/heal_drop.h"
#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "enemies/events/scene_event.h"
#include "enemies/spawning/spawner.h"
#include "game/hud/ui_manager.h"
#include "items/shop/store.h"
#include "support/run_test.h"

namespace {

class TheHorde : public Run {
 protected:
  template <class T>
  static std::vector<T*> InPlay() {
    std::vector<T*> all = Scene::Current().FindAll<T>();
    // The search also finds inactive nodes, such as those waiting in a pool, and they must not
    // count as rewards.
    std::erase_if(all, [](const T* one) { return !one->node->Active(); });
    return all;
  }

  /// Three zombies a second.
  void AddWaves() {
    Build(R"(EnemySpawn: {spawnEnemies: [{EnemyID: Enemy_zombie, Enemy_spawnInterval: 1,
             Enemy_spawnCounts_perWave_min: 3, Enemy_spawnCounts_perWave_max: 3}]})");
  }
};

TEST_F(TheHorde, AModifierIsHeldToItsLimitsOnlyWhenRead) {
  Horde().ChangeSpecialValues(ExtraStat::DamageReduction, 1.5f);
  EXPECT_FLOAT_EQ(Horde().GetSpecialValue(ExtraStat::DamageReduction), 0.8f);
  Horde().ChangeSpecialValues(ExtraStat::DamageReduction, -1);
  // The stored value is 1.5 - 1 = 0.5. Had the limit of 0.8 been stored, this would come out below
  // zero.
  EXPECT_FLOAT_EQ(Horde().GetSpecialValue(ExtraStat::DamageReduction), 0.5f);

  Horde().SetSpecialValues(ExtraStat::Discont, 3);
  Horde().ChangeTypeDmg(DamageType::Special, 3);
  EXPECT_EQ(Horde().GetSpecialValue(ExtraStat::Discont), 0);
  EXPECT_EQ(Horde().GetTypeDmg(DamageType::Special), 1);
  EXPECT_EQ(Horde().GetTypeDmg(DamageType::Melee), 1);
}

TEST_F(TheHorde, GrowsOnceEachMinute) {
  Start({.difficulty = 6});
  // The growth of the class's own starting cap, whatever a map starts with.
  Horde().enemiesMaxCount = 36;
  Horde().addenemiesPerMinute = 24;
  int minute = 0;
  // Each minute adds 24 times its number: 36 + 24 = 60, + 48 = 108, + 72 = 180, + 96 = 276, + 120
  // = 396. The sixth would pass 400 and is held there.
  for (const int cap : {60, 108, 180, 276, 396, 400}) {
    Raise(Events::MinutePassed, ++minute);
    // The same minute again, which must add nothing.
    Raise(Events::MinutePassed, minute);
    EXPECT_EQ(Horde().enemiesMaxCount, cap);
    // Sets the next minute apart from the repeat just raised.
    Wait(1.1f);
  }
  EXPECT_NEAR(Horde().GetEnemyPower(), 1.5f + 6 * 0.068f, 1e-4f);
}

TEST_F(TheHorde, WavesComeAtTheMinutesLevelAndWaitAtTheCap) {
  Horde().enemiesMaxCount = 5;
  Horde().BaseLvUp = 10;
  UIManager::Instance()->cur_time = 61;
  Listen(Events::EnemySpawned, {&Horde(), [](Rouge_Enemy* enemy) {
                                  EXPECT_NEAR(enemy->Level(), 10.5f, 2.5f);
                                  EXPECT_NEAR(Length(enemy->Position()), 15, 1);
                                  // A passing minute raises the cap, so it is put back at each
                                  // spawn.
                                  Horde().enemiesMaxCount = 5;
                                }});
  AddWaves();
  Wait(4);
  // The cap is checked before a wave and not for each enemy: at 3 there is room, so a second full
  // wave brings 6, and the later ones wait.
  EXPECT_EQ(Horde().enemiesCount, 6);
}

TEST_F(TheHorde, AWaveShrinksToOneWithNoPointInReachAndToNoneWithNoPointAtAll) {
  // About 7 from the middle, where waves normally come at about 15. One enemy is placed all the
  // same.
  Horde().spawnPoints = {{5, 5}};
  AddWaves();
  Wait(1.5f);
  EXPECT_EQ(Horde().enemiesCount, 1);

  Horde().spawnPoints.clear();
  Wait(1);
  EXPECT_EQ(Horde().SpawnEnemy("Enemy_nobody", kZero, 1), nullptr);
  EXPECT_EQ(Horde().enemiesCount, 1);
}

TEST_F(TheHorde, AnEliteFlungOffTheMapLeavesItsRewardsInside) {
  Spawn("Enemy_zombie_elite", {.at = {15, 0}}).OutScreen(kRight, nullptr);
  ASSERT_TRUE(WaitUntil([] { return Horde().killenemiesCount == 1; }, 3));

  ASSERT_EQ(InPlay<DropItem>().size(), 1u);
  ASSERT_EQ(InPlay<Collect_Coin>().size(), 1u);
  EXPECT_TRUE(GridCtrl::Instance()->IsInMap(InPlay<DropItem>()[0]->node->Position()));
  // Looks at where the coin will come to rest, not at where it is now.
  EXPECT_TRUE(GridCtrl::Instance()->IsInMap(InPlay<Collect_Coin>()[0]->EndPos));
  EXPECT_GT(Game().Level, 0);
}

TEST_F(TheHorde, FruitAndChestsComeAfterEverMoreKillsThatAreNotVoid) {
  const auto reap = [](int kills, bool isVoid = false) {
    for (int i = 0; i < kills; ++i) {
      Rouge_Enemy& zombie = Spawn("Enemy_zombie");
      zombie.IsVoid = isVoid;
      // The death is announced without a hit, so no frames have to run for these hundreds of
      // kills.
      zombie.AnnounceDeath();
    }
    return std::pair(Count(InPlay<DropHeal>()), Count(InPlay<DropItem>()));
  };
  EXPECT_EQ(reap(600, true), std::pair(0, 0));
  EXPECT_EQ(Game().Exp(), 0);
  EXPECT_EQ(reap(599), std::pair(0, 0));
  // The first fruit comes with kill 600 and the second 750 later, at 1350; a chest falls somewhere
  // between. Void kills bring none of this.
  EXPECT_EQ(reap(1), std::pair(1, 0));
  EXPECT_EQ(reap(749), std::pair(1, 1));
  EXPECT_EQ(reap(1), std::pair(2, 1));
  // Void kills do count here: 600 + 599 + 1 + 749 + 1.
  EXPECT_EQ(Horde().GetTempKillCouner("Enemy_zombie"), 1950);
}

TEST_F(TheHorde, AlsoPaysForAnEnemyAnnouncedUnderTheBossKillsOtherSpelling) {
  Rouge_Enemy& zombie = Spawn("Enemy_zombie");
  // Nothing has struck the zombie: the event alone has to count the kill and take it out of play.
  Raise(Events::BossKilledAsEnemy, &zombie);
  EXPECT_EQ(Horde().killenemiesCount, 1);
  EXPECT_EQ(Horde().GetTempKillCouner("Enemy_zombie"), 1);
  EXPECT_FALSE(zombie.node->Active());
}

TEST_F(TheHorde, AMonsterWaveStartedTwiceLastsLongerButIsNoStronger) {
  Horde().AddSceneEventObj("ZombineWave", 45);
  Horde().AddSceneEventObj("ZombineWave", 10);
  EXPECT_EQ(Horde().GetEnemyPower(), 1.5f);
  SceneEventObj& wave = *Horde().sceneEventObjs.Get("ZombineWave");
  // The second start adds its 10 seconds to the 45, while the power stays at 1.5 and does not rise
  // to 2.
  EXPECT_EQ(wave.duration, 55);

  // A copy, to compare with the player's table once the wave has run out and changed it.
  const StatTable<int> before = Player().m_baseStat->m_stat;
  wave.duration = 0.1f;
  Wait(0.2f);
  EXPECT_EQ(Horde().GetEnemyPower(), 1);
  EXPECT_NE(Player().m_baseStat->m_stat, before);
  EXPECT_FALSE(Horde().RemoveSceneEvent("ZombineWave"));
}

TEST_F(TheHorde, DriftsWithTheWindUntilTheFirstOfTwoEnds) {
  const Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {8, 0}, .still = true});
  Horde().AddSceneEventObj("GaintWind", 45);
  Horde().AddSceneEventObj("DesertWind", 45);
  // Taken while both winds blow, since it changes when one of them ends.
  const Vec2 wind = GridCtrl::Instance()->GetWind();
  Horde().sceneEventObjs.Get("GaintWind")->duration = 1;
  Wait(2);
  EXPECT_GE(Length(wind), 1.5f);
  // One second of that wind, divided by the zombie's grip: the drift stops with the first wind,
  // though the other still has most of its 45 seconds to go.
  EXPECT_LT(Distance(zombie.Position(), Vec2(8, 0) + wind / zombie.Grip()), 0.05f);
}

TEST_F(TheHorde, CanReachEveryPartOfTheMeadowFromAFullWavesDistance) {
  Start({.map = "Meadow"});
  const GridCtrl& map = *GridCtrl::Instance();
  for (const Vec2 point : Horde().spawnPoints) {
    // All eight neighbours lie on the map, so no spawn point sits at its edge.
    EXPECT_EQ(map.GetPositionInMap(point, 0, 1).size(), 8u) << point.x << ", " << point.y;
  }
  for (const Vec2i cell : map.GetPositionInMap(kZero, 0, map.MapWidth())) {
    // Stands the player on each cell in turn, because the points in reach depend on where the
    // player is.
    Game().PlayerPosition = cell;
    // With no direction, an enemy on this cell would not know which way to go.
    ASSERT_NE(map.GridAt(cell)->direction, kZero) << cell.x << ", " << cell.y;
    ASSERT_FALSE(Horde().SpawnPointsAround(10, 20).empty()) << cell.x << ", " << cell.y;
  }
}

TEST_F(GameTest, APlayerWhoWalksFromTheMenuIntoTheMeadowAndStandsStillIsOverrun) {
  Boot();
  OpenCharacterSelect();
  Click("Play");
  ASSERT_TRUE(WaitForNextScene());
  ASSERT_EQ(Scene::Current().SceneName(), "Meadow");

  bool lost = false;
  Listen(Events::GameLost, {&Game(), [&] { lost = true; }});
  // Nobody is here to deal with a shop that opens, so it is kept shut if the scene has one.
  if (StoreMgr* shop = StoreMgr::Instance()) shop->opensEachMinute = false;
  EXPECT_TRUE(WaitUntil([&] { return lost; }, 300));
}

}  // namespace
