/*
 * Drives the game object through levels, difficulty, luck, restarts and returns to the menu, and
 * times the wipes, fades and drops on screen. A test boots the game or enters a map, calls the
 * game directly, then steps frames and reads back nodes and the clock. Real time passes in Wait
 * and Frames; game time stands still while the clock's scale is 0.
 */
#include "core/events/events.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clock.h"
#include "engine/ui/box.h"
#include "game/records/settings.h"
#include "game/registry/registry.h"
#include "support/game_test.h"

namespace {

class Hub : public GameTest {
 protected:
  /// A map with nothing but its wipes, after `seconds` of real time there.
  void EnterMap(float seconds = 0.6f) {
    AddContent(Table::Scenes, R"(
      Void:
        children:
          Screen: {Canvas: {}, children: {Wipe: {base: UI/MapWipe}, WipeHome: {base: UI/MainPageWipe}}}
    )");
    Boot();
    Game().SceneName = "Void";
    Game().LoadSceneAsync("Void");
    Game().Active();
    // The default of 0.6 s outlasts the wipe that uncovers the map; passing 0 leaves the wipe
    // still running.
    Wait(seconds);
  }

  /// Gives the game time that passed before the next scene came.
  double GameTimeUntilNextScene() {
    constexpr int kPatience = 45;
    double passed = 0;
    // Gives up after 45 frames, so a scene that never comes fails the expectation below instead of
    // hanging the test.
    for (int frame = 0; frame < kPatience && Scene::Current().Loading(); ++frame) {
      Frames(1);
      passed += Clock::Delta();
    }
    EXPECT_FALSE(Scene::Current().Loading());
    return passed;
  }
};

TEST_F(Hub, AChangeOfExperienceGainsOneLevelAtMost) {
  Boot();
  Game().m_MaxExp = VersionScobj::GetExp(0);
  Game().ChangeExp(35);
  // Level 0 asks for 10, so 35 leaves 25. That already covers the 14 asked for by level 1, but one
  // call takes one step only; the next call, even with 0, takes the second: 25 - 14 = 11.
  EXPECT_EQ(std::tuple(Game().Level, Game().Exp(), Game().m_MaxExp), std::tuple(1, 25, 14));
  Game().ChangeExp(0);
  EXPECT_EQ(std::tuple(Game().Level, Game().Exp(), Game().m_MaxExp), std::tuple(2, 11, 26));
}

TEST_F(Hub, TheDifficultyIsHeldToItsRangeOnBothSides) {
  for (const auto& [asked, held, bonus, exp] : {std::tuple(9, 6, 2.f, 530), std::tuple(-1, 0, 0.5f, 350)}) {
    Game().ChangeDifficulty(asked);
    EXPECT_EQ(Game().GameDiffyculty, held);
    EXPECT_EQ(SettingMgr::Instance().DiffycultBouns(), bonus);
    EXPECT_EQ(VersionScobj::GetExp(10), exp);
  }
}

TEST_F(Hub, LuckShiftsAChanceByASixthAtMost) {
  const auto percentPassed = [](float percent, int luck) {
    int passed = 0;
    for (int i = 0; i < 20000; ++i) passed += GameMgr::CheckBool(percent, luck);
    // 20000 draws over 200 gives percent: 11700 passes are 58.5. Such a sample strays by about
    // 0.35 points, well inside the tolerance of 1.
    return passed / 200.f;
  };
  EXPECT_EQ(percentPassed(0, 34), 0);
  EXPECT_EQ(percentPassed(100, 0), 100);
  EXPECT_NEAR(percentPassed(50, 100), 58.5f, 1);
  EXPECT_NEAR(percentPassed(50, -100), 41.5f, 1);
}

TEST_F(Hub, ARestartResetsTheRunAndKeepsTheOldMapFrozenUnderItsWipe) {
  EnterMap();
  Game().Level = 7;
  Game().ChangeTempCopper(INT_MAX);
  Game().ChangeTempCopper(1);
  EXPECT_EQ(Game().GetTempCopper(), INT_MAX);
  const Ref<Node> oldMap = &NodeAt("Screen");

  Game().RequestRestart();
  EXPECT_EQ(std::tuple(Game().Level, Game().GetTempCopper()), std::tuple(0, 0));
  Wait(0.2f);
  // The restart is already under way, so neither the event nor the return to the menu may replace
  // it: the next scene is still the map.
  Raise(Events::RestartGame);
  Game().ReturnToMainPage();
  EXPECT_EQ(GameTimeUntilNextScene(), 0);
  EXPECT_FALSE(oldMap);
  EXPECT_EQ(Scene::Current().SceneName(), "Void");
  EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(Hub, AMapIsUncoveredInGameTime) {
  EnterMap(0);
  SettingMgr::Instance().SetTimeScale(0);
  Wait(1);
  EXPECT_TRUE(NodeAt("Screen/Wipe").Active());
  SettingMgr::Instance().SetTimeScale(1);
  Wait(0.6f);
  EXPECT_FALSE(NodeAt("Screen/Wipe").Active());
}

TEST_F(Hub, AFadeRunsInRealTimeEachTimeItsNodeIsShown) {
  Node* in = Build("{active: false, SpriteRenderer: {}, DoFade: {FadeIn: true}}");
  Node* out = Build("{active: false, SpriteRenderer: {}, DoFade: {time: 0.4}}");
  const auto alpha = [](const Node* node) { return node->Get<SpriteRenderer>()->color.a; };
  Clock::SetScale(0);
  for (int showing = 0; showing < 2; ++showing) {
    in->Get<SpriteRenderer>()->color.a = 0;
    out->Get<SpriteRenderer>()->color.a = 1;
    for (Node* node : {in, out}) node->SetActive(true);
    // Given no time of its own, the fade in takes 0.5 s: after 0.2 s it is at 1 - 0.6 * 0.6 =
    // 0.64. The fade out is half way through its 0.4 s, at 0.5 * 0.5 = 0.25.
    Wait(0.2f);
    EXPECT_NEAR(alpha(in), 0.64f, 0.05f) << "eased out, 0.4 of the way in time";
    EXPECT_NEAR(alpha(out), 0.25f, 0.05f);
    Wait(0.35f);
    EXPECT_EQ(std::pair(alpha(in), alpha(out)), std::pair(1.f, 0.f));
    for (Node* node : {in, out}) node->SetActive(false);
  }
}

TEST_F(Hub, ADropFallsInGameTimeAndBouncesHalfAsHighEachTime) {
  Node* coin = Build(R"({Canvas: {}, children: {Coin: {active: false, position: [0, 300], Box: {size: 50},
                                                     DoDrop: {endPos: [0, 0], BounceCount: 2}}}})")
                   ->Find("Coin");
  const auto height = [coin] { return coin->Get<Box>()->Offset().y; };
  Clock::SetScale(0);
  coin->SetActive(true);
  Frames(5, 0.1f);
  EXPECT_EQ(height(), 300);
  Clock::SetScale(1);
  // Each bounce lasts half as long as the one before, which together take half the fall.
  const std::pair<float, float> path[] = {{0.5f, 0}, {0.125f, 100}, {0.125f, 0}, {0.0625f, 50}, {0.0625f, 0}};
  // 1/64 s is exact in binary and divides the legs evenly, into 32, 8, 8, 4 and 4 frames, so each
  // check falls right on a turning point.
  constexpr float kFrame = 1.f / 64;
  for (const auto& [seconds, expected] : path) {
    Frames(Round(seconds / kFrame), kFrame);
    EXPECT_NEAR(height(), expected, 0.5f);
  }
}

TEST_F(Hub, LeavingAPausedRunAnnouncesItOnceAndArrivesAtALiveMenu) {
  EnterMap();
  int announced = 0;
  Listen(Events::ReturnToMainPage, {&Game(), [&] { ++announced; }});
  SettingMgr::Instance().SetTimeScale(0);

  Game().ReturnToMainPage();
  Game().ReturnToMainPage();
  // A restart asked for after the return has begun must not win: the scene that arrives is still
  // the menu.
  Game().RequestRestart();
  EXPECT_EQ(GameTimeUntilNextScene(), 0);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Clock::Scale(), 1);
  Frames(1);
  EXPECT_TRUE(Reachable("Menu/Play"));
}

TEST_F(Hub, ARestartRepeatsTheRunOnlyWhenTheSeedIsKept) {
  EnterMap();
  const auto firstDraw = [&] {
    Game().RequestRestart();
    WaitForNextScene();
    return RandomInt(0, INT_MAX);
  };
  const int first = firstDraw();
  // With the seed kept, the new run draws the same first number. The range up to INT_MAX makes a
  // chance match in the last check all but impossible.
  Game().RemainRandomSeed = true;
  EXPECT_EQ(firstDraw(), first);
  Game().RemainRandomSeed = false;
  EXPECT_NE(firstDraw(), first);
}

}  // namespace
