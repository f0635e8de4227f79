/*
 * Plays tower mode through its panel on the small map of `TowerTest`, and checks the rules that
 * join the shop, the keep, the boss and the view. A test opens a view by clicking a base, presses
 * its buttons and waits for the slide to end. While a view is open it holds a lock and slows the
 * game to a tenth, so several tests look at lock and speed together. Losses and wins are counted
 * from the game's own events.
 */
#include <gtest/gtest.h>

#include "combat/grid/grid_manager.h"
#include "combat/pickups/chest.h"
#include "core/events/events.h"
#include "core/pool/object_pool.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box.h"
#include "game/hud/ui_manager.h"
#include "game/records/settings.h"
#include "support/tower_test.h"
#include "tower/mode/defended_base.h"

namespace {

class TowerMode : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    // The panel owns both listeners, so they are added after the base `SetUp` has started the run
    // that creates it.
    Listen(Events::GameLost, {&Panel(), [this] { ++losses; }});
    Listen(Events::GameWon, {&Panel(), [this] { ++wins; }});
  }

  static float Speed() { return SettingMgr::Instance().TimeScale(); }
  static bool Locked() { return !UIManager::Instance()->CurrentPanel().Empty(); }

  static Rouge_Enemy& Summon(Vec2 at) {
    auto* boss = TakePooled<Rouge_Enemy>(PoolKey("Enemy/Boss_TModSlime/Boss_TModSlime"));
    // Placed before it is activated, so that it never acts from wherever the pooled object was
    // left.
    boss->node->SetPosition(at);
    boss->node->SetActive(true);
    return *boss;
  }

  int losses = 0, wins = 0;
};

TEST_F(TowerMode, ChangesTheShopAndEndsWithItsMap) {
  const int points = Points();
  EXPECT_FALSE(StoreMgr::Instance()->rougeItems.Contains("Item_mainTower"));
  Start({});
  Wait(0.4f);
  EXPECT_FALSE(Game().TowerGameMode);
  // The tower map grants 8 points more than the ordinary arena.
  EXPECT_EQ(points, Points() + 8);
  EXPECT_TRUE(StoreMgr::Instance()->rougeItems.Contains("Item_mainTower"));
}

TEST_F(TowerMode, TheKeepFallsAtTheHundredAndFirstOrdinaryEnemy) {
  const TMod_MainManager& keep = *TMod_MainManager::Instance();
  // The elite must cost the keep nothing. If it took a point, the hundredth ordinary enemy would
  // already be one too many and `losses` would be 1.
  Spawn("Enemy_zombie_elite", {.at = kKeep + Vec2(0, -2)});
  for (int i = 0; i < 100; ++i) {
    // A ring of radius 2.5, turned by 37 for each enemy, so that they do not arrive in one heap.
    Spawn("Enemy_zombie", {.at = kKeep + 2.5f * DirectionOf(37.f * i)});
    Wait(0.1f);
  }
  Wait(5);
  // The keep has 100 to lose and stands at 0 without falling; the next enemy is what ends the run.
  EXPECT_EQ(keep.Hp, 0);
  EXPECT_EQ(losses, 0);
  Spawn("Enemy_zombie", {.at = kKeep});
  Frames(30);
  EXPECT_EQ(losses, 1);
}

TEST_F(TowerMode, PointsMoveOnlyWhenATowerIsBuiltRaisedOrSold) {
  TowerScobj& config = ConfigOf("Tower_arrow");
  // With a limit of one, the arrow tower on the first base also uses up the allowance of the
  // second.
  config.MaxLimitedCount = 1;
  int expected = Points();
  const auto clickTwice = [this](std::string_view button) {
    Click(button);
    // The second click comes two frames after the first, while the view slides away, and must not
    // pay again.
    Click(button);
    WaitForSlide();
  };

  Open("Plain");
  Click("Catalogue/Tower_arrow");
  clickTwice("Catalogue/Build");
  // The subtraction happens once, in the argument, and `expected` keeps the new balance for the
  // checks below.
  EXPECT_EQ(Points(), expected -= config.At(1, false).price);
  Open("Powered");
  EXPECT_EQ(TextAt("Catalogue/Tower_arrow/Count"), "1/1");
  Click("Catalogue/Build");
  EXPECT_EQ(Points(), expected);
  Click("Catalogue/Close");
  WaitForSlide();

  Open("Plain");
  Click("Built/Upgrade");
  EXPECT_EQ(Points(), expected -= config.At(2, false).price);
  // Takes the balance to zero, so the next upgrade cannot be paid and the tower stays at level 2.
  StoreMgr::Instance()->ChangePt(-expected);
  Click("Built/Upgrade");
  Click("Built/Sell");
  // The sale has gone through and the view is leaving, so neither this nor the second sale may
  // change the points. What remains is a single refund for level 2.
  Click("Built/Upgrade");
  Click("Built/Sell");
  WaitForSlide();
  EXPECT_EQ(Points(), config.At(2, false).refund);
  EXPECT_EQ(Panel().Standing("Tower_arrow"), 0);
}

TEST_F(TowerMode, ThePanelFreesItsLockWithTheSpeedUnlessTheRunHasEnded) {
  SettingMgr::Instance().SetTimeScale(2);
  Open("Plain");
  Input::Tap(Key::MouseRight);
  Frames(1);
  // Lock and slow speed must hold for the whole slide and end together. The speed then returns to
  // the 2 that was set before, not to 1.
  while (Panel().isAnim) {
    ASSERT_TRUE(Locked());
    ASSERT_FLOAT_EQ(Speed(), 0.1f);
    Frames(1);
  }
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Speed(), 2);

  Open("Plain");
  Click("Catalogue/Close");
  // The run is lost while the view is still sliding. Two seconds later the speed must be 0: the
  // end of the slide may not start time again under the result panel.
  Raise(Events::GameLost);
  Frames(150);
  EXPECT_EQ(Speed(), 0);
  EXPECT_TRUE(Reachable("Result/Restart"));
}

TEST_F(TowerMode, TheViewLeavesTheChosenBaseAndTheHudsTopRowInSightAndGoesBackOffTheScreen) {
  Node& base = NodeAt("Plain");
  const Node& view = NodeAt("Catalogue");
  // Measured anew at each call, because the view moves.
  const auto onScreen = [&] { return BoundsOf(&view, AreaOf(&view)); };
  std::vector<Rect> topRow;
  for (const char* path : {"Alive", "Kills", "Clock", "FastPlay", "PauseButton"}) {
    const Node& each = NodeAt(path);
    topRow.push_back(BoundsOf(&each, AreaOf(&each)));
  }
  // High, low, at the bottom edge, and high again after a view from the top.
  for (const float y : {2.f, -3.f, -6.f, 2.f}) {
    base.SetPosition({-4, y});
    Frames(1);
    Open("Plain");
    const Vec2 at = Camera::Main()->WorldToScreen(base.Position());
    const Rect shown = onScreen();
    EXPECT_TRUE(kCanvas.Contains(shown.min) && kCanvas.Contains(shown.max)) << "at " << y;
    // The base has to stay visible within a square of 60 to each side of its centre.
    EXPECT_FALSE(shown.Overlaps({at - Vec2(60, 60), at + Vec2(60, 60)})) << "at " << y;
    for (const Rect& hud : topRow) EXPECT_FALSE(shown.Overlaps(hud)) << "at " << y;
    Input::Tap(Key::MouseRight);
    Frames(1);
    WaitForSlide();
    EXPECT_FALSE(onScreen().Overlaps(kCanvas)) << "at " << y;
  }
}

TEST_F(TowerMode, NeitherABatNorAChestIsStrandedOnATerrace) {
  Start({.map = "Bastion"});
  Wait(0.4f);
  Rouge_Enemy& bat = Spawn("Enemy_bat_elite", {.at = {-12, -3}});
  // Coming within 1 of the keep proves that the bat found a way off the terrace.
  EXPECT_TRUE(WaitUntil([&] { return Distance(bat.Position(), NodeAt("Keep").Position()) < 1; }, 30));

  bat.node->SetPosition({12, 13});
  // Killed above a terrace, it has to leave its chest where the player can walk to it.
  Kill(bat);
  ASSERT_TRUE(WaitUntil([] { return Scene::Current().FindFirst<DropItem>(); }, 3));
  EXPECT_TRUE(GridCtrl::Instance()->IsWalkableInMap(Scene::Current().FindFirst<DropItem>()->node->Position()));
}

TEST_F(TowerMode, TheBossLosesTheRunByReachingTheKeep) {
  Summon(kKeep + Vec2(3, -2));
  EXPECT_TRUE(WaitUntil([this] { return losses > 0; }, 20));
  // The boss ends the run outright, while the keep still has all of its 100.
  EXPECT_EQ(TMod_MainManager::Instance()->Hp, 100);
  EXPECT_EQ(wins, 0);
}

TEST_F(TowerMode, ATowerSetToTheBossPassesOverNearerEnemiesAndItsDeathWins) {
  Tower& tower = Build("Tower_lightning");
  Open("Plain");
  Click("Built/TargetMode");
  Click("Built/Close");
  WaitForSlide();

  Rouge_Enemy& boss = Summon(tower.mVec + Vec2(-3, -2));
  // The post is 2 from the tower and the boss about 3.6, so a tower that chose the nearest would
  // hit the post.
  const Rouge_Enemy& post = Post(tower);
  EXPECT_EQ(UIManager::Instance()->BossID, "Boss_TModSlime");
  ASSERT_TRUE(WaitUntil([&] { return Lost(boss) > 0; }, 3));
  // Each bolt takes half the attack, and all of them count within the same frame.
  EXPECT_EQ(Lost(boss), tower.bulletCount * (tower.Attack / 2)) << "it has no immunity between hits";
  EXPECT_EQ(Lost(post), 0);

  boss.AddBuff(&tower, BuffId::Buff_Frozen, 100, 50);
  EXPECT_FALSE(boss.IsFrozen());
  // Any next blow kills it, which must raise the win.
  boss.SetHp(1);
  EXPECT_TRUE(WaitUntil([this] { return wins > 0; }, 5));
}

TEST_F(TowerMode, BeamsAndBoltsSetToTheBossAllStrikeWithOneBlow) {
  for (const char* id : {"Tower_laser", "Tower_lightning"}) {
    Restart();
    Tower& tower = Build(id);
    Open("Plain");
    Click("Built/TargetMode");
    Click("Built/Close");
    WaitForSlide();
    tower.ExtraProjCount = 2;

    Rouge_Enemy& boss = Summon(tower.mVec + Vec2(-2, -1));
    // The addresses are compared and never followed, so the records need not outlive the blow.
    std::vector<const DmgInfo*> blows;
    boss.eventManager.AddEvent(EntityEvents::Hurt, {&tower, [&](const DmgInfoPtr& record) {
                                                      if (record->hitbrodercaster == &tower)
                                                        blows.push_back(record.get());
                                                    }});
    ASSERT_TRUE(WaitUntil([&] { return !blows.empty(); }, 3)) << id;
    // Gives a stray extra blow time to show up before the count.
    Frames(3);
    ASSERT_GE(tower.bulletCount, 3) << id;
    ASSERT_EQ(Count(blows), tower.bulletCount) << id;
    // Every strike must carry the same record as the first, so three beams are one blow and not
    // three.
    EXPECT_EQ(std::ranges::count(blows, blows[0]), tower.bulletCount) << id;
  }
}

}  // namespace

// Only a build, a sale, the close button or a right click closes a view, and the pause panel waits for the view's lock.
TEST_F(TowerMode, EscapeNeitherPausesOverAViewNorAsItSlidesAway) {
  Wait(1);  // past the pause panel's first second
  Open("Plain");
  Input::Tap(Key::Escape);
  Frames(30);
  EXPECT_TRUE(Panel().isOpen);
  EXPECT_EQ(UIManager::Instance()->CurrentPanel(), Panel().ClassName());
  EXPECT_FLOAT_EQ(Speed(), 0.1f);

  Input::Tap(Key::MouseRight);
  Frames(1);
  ASSERT_TRUE(Panel().isAnim);
  // Pressed during the slide, it must not be remembered either: afterwards no panel holds the lock
  // and the speed is 1.
  Input::Tap(Key::Escape);
  WaitForSlide();
  Frames(30);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Speed(), 1);
}
