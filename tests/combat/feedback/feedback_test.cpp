/*
 * Shows short-lived combat visuals in a bare engine scene and checks what they look like at chosen
 * moments of their lives. The fixture gives the tests an update loop and a target node for effects
 * to follow or turn towards. Lifetimes are probed by waiting to just before and just after an
 * expected end. Where an effect is pooled, taking from the pool again and comparing pointers shows
 * whether it went back.
 */
#include "combat/feedback/debug_box.h"
#include "combat/feedback/floating_text.h"
#include "combat/feedback/indicators.h"
#include "combat/feedback/particles.h"
#include "core/geometry/static_func.h"
#include "core/loop/update_loop.h"
#include "core/pool/object_pool.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace {

struct Feedback : EngineTest {
  Node* loop = NewNode("Loop")->Add<ObjectUpdateMgr>()->node;
  Node* target = NewNode("Target");
};

}  // namespace

TEST_F(Feedback, AWarningFillsThenRunsItsActionsOnceAndMayWarnAgainFromThem) {
  circleIndicator* first = StaticFunc::SpawnCircleIndicator(kZero, 1.25f, 3);
  circleIndicator* second = nullptr;
  std::string calls;
  first->AddOnEndAction({target, [&] { calls += 'a'; }});
  first->AddOnEndAction({target, [&] {
                           // Dying inside its own end action returns the circle to the pool, so
                           // the spawn on the next line hands out the same object, as the
                           // ASSERT_EQ below confirms. The action 'b' therefore joins a circle
                           // whose actions are still being run. It must wait for the second
                           // warning to end, so at 1.4 s only "a" is expected.
                           first->Die();
                           second = StaticFunc::SpawnCircleIndicator(kZero, 1, 3);
                           second->AddOnEndAction({target, [&] { calls += 'b'; }});
                         }});
  Wait(0.5f);
  // Growth spread over the whole 1.25 s would give 0.4 here. A scale of 0.5 after 0.5 s fits a
  // fill that is complete after 1 s, a quarter second before the warning ends.
  EXPECT_NEAR(first->image->node->Scale().x, 0.5f, 0.03f);
  Wait(0.9f);
  EXPECT_EQ(calls, "a");
  ASSERT_EQ(second, first);
  EXPECT_TRUE(second->node->Active());
  Wait(2);
  EXPECT_EQ(calls, "ab");
  EXPECT_FALSE(second->node->Active());
}

TEST_F(Feedback, AWarningTooShortToFillIsDrawnFull) {
  // A quarter second leaves no time to grow and 0.1 s leaves less than none, so both must show the
  // full shape at once instead of a zero or negative scale.
  for (float seconds : {0.1f, 0.25f}) {
    const circleIndicator* circle = StaticFunc::SpawnCircleIndicator(kZero, seconds, 1);
    const rectIndicator* rect = StaticFunc::SpawnRectIndicator(kZero, kUp, 1, 1, seconds, false);
    Frames(3);
    EXPECT_EQ(circle->image->node->Scale(), kOne);
    EXPECT_EQ(rect->image->fill, 1);
  }
}

TEST_F(Feedback, ACircleFollowsForItsTimeAndARectangleOnlyTurns) {
  circleIndicator* circle = StaticFunc::SpawnCircleIndicator(kZero, 3, 1);
  rectIndicator* rect = StaticFunc::SpawnRectIndicator(kZero, kUp, 1, 4, 3, false);
  // The circle follows for 0.5 s only. The first 0.6 s wait outlasts that, so it stays at (0, -2)
  // when the target moves on to (5, 0). The rectangle keeps its place at the origin and its up
  // vector ends along +x, towards the target's last place.
  circle->FollowTransform(target, 0.5f);
  rect->Follow(kZero, target);
  for (Vec2 place : {Vec2(0, -2), Vec2(5, 0)}) {
    target->SetPosition(place);
    Wait(0.6f);
  }
  EXPECT_EQ(circle->node->Position(), Vec2(0, -2));
  EXPECT_EQ(rect->node->Position(), kZero);
  EXPECT_NEAR(rect->node->Up().x, 1, 1e-4f);
}

TEST_F(Feedback, RestartingARunningEffectOnlyResetsItsTime) {
  const PoolKey key{"Partical/Laser/LaserHit"};
  CustomPartical* effect = ParticalCreater::CreatePartical(key);
  effect->Init(0.5f, false);
  Wait(0.4f);
  // Without the reset the effect would end at 0.5 s. Restarted at 0.4 s it ends at 0.9 s, so it is
  // still active at 0.8 s and gone by 1.0 s.
  effect->Init(0.5f, false);
  Wait(0.4f);
  EXPECT_TRUE(effect->node->Active());
  Wait(0.2f);
  EXPECT_EQ(ParticalCreater::CreatePartical(key), effect);
  // A second take must give another object. Had the restart left two returns behind, the pool
  // would hold the same effect twice.
  EXPECT_NE(ParticalCreater::CreatePartical(key), effect);
}

TEST_F(Feedback, ADamageNumberFollowsUntilDetachedThenDriftsBackToThePool) {
  DmgText* number = DmgText::Take();
  number->InitText(5, target, kUp, false, 0.5f, 1);
  Wait(1);
  // Reusing a number that is still showing replaces its text and restarts its time, so it is still
  // there to be detached 1.3 s after the first InitText.
  number->InitText(12, target, kUp, true, 0.5f, 1);
  target->SetPosition({3, 0});
  Wait(0.3f);
  EXPECT_EQ(number->node->ChildAs<Text>(0)->Value(), "-12");
  EXPECT_EQ(number->node->Position(), Vec2(3, 1));

  number->Detach();
  target->SetPosition({-9, 0});
  Wait(0.7f);
  // One second after the second InitText the number has risen from y = 1 to 1.5. Its x stays 3
  // although the target jumped to -9, because it was detached first.
  EXPECT_NEAR(Distance(number->node->Position(), {3, 1.5f}), 0, 0.05f);
  Wait(0.6f);
  EXPECT_EQ(DmgText::Take(), number);
}

TEST_F(Feedback, AStarIsDrawnLineByLine) {
  const Node* star = Build(R"(
DrawStarOfDavid: {lineRenderers: [A, B, C, D, E, F], DrawTime: 0.2}
children: {A: {LineRenderer: {}}, B: {LineRenderer: {}}, C: {LineRenderer: {}},
           D: {LineRenderer: {}}, E: {LineRenderer: {}}, F: {LineRenderer: {}}})");
  // At 0.2 s a line, 0.7 s is three and a half lines: indexes 0 to 2 are complete, index 3 is
  // under way and index 4 is not visible yet.
  Wait(0.7f);
  EXPECT_NEAR(Distance(star->ChildAs<LineRenderer>(0)->Points()[1], {std::sqrt(3.f), -1}), 0, 1e-4f);
  EXPECT_NEAR(Distance(star->ChildAs<LineRenderer>(2)->Points()[1], {0, 2}), 0, 1e-4f);
  EXPECT_FALSE(star->ChildAs<LineRenderer>(4)->visible);
}

TEST_F(Feedback, ADebugBoxOutlinesItsTurnedBoxInRedUntilItsTimeInTheGameIsUp) {
  AddContent(Table::Resources, "Prefabs/Box: {active: false, DrawBox: {}}");
  const PoolKey key("Box");
  auto* box = TakePooled<DrawBox>(key);
  box->Active({2, 3}, {2, 4}, 90, 0.5f);
  const LineRenderer* outline = box->node->Get<LineRenderer>();
  ASSERT_EQ(outline->Points().size(), 5u);
  // The 2 by 4 box around (2, 3) is turned by 90 degrees, so it spans 4 across and 2 up: x from 0
  // to 4, y from 2 to 4. The lower left corner, (-1, -2) from the centre, turns to (2, -1) and so
  // comes first as (4, 2). The fifth point repeats it to close the outline.
  const Vec2 corners[] = {{4, 2}, {4, 4}, {0, 4}, {0, 2}, {4, 2}};
  for (int i = 0; i < 5; ++i) EXPECT_LT(Distance(outline->Points()[i], corners[i]), 1e-5f) << i;
  EXPECT_TRUE(box->node->Active());

  // With the clock stopped, a wait twice as long as the box's 0.5 s must not use up its time.
  Clock::SetScale(0);
  Wait(1);
  EXPECT_TRUE(box->node->Active());
  Clock::SetScale(1);
  Wait(0.6f);
  EXPECT_FALSE(box->node->Active());
  EXPECT_EQ(TakePooled<DrawBox>(key), box);
}
