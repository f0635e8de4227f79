/*
 * Plays tweens and sequences in frames of chosen length and checks where values end up and which
 * callbacks run. Callbacks add letters to one string, so that their order reads as a word; a `!`
 * marks one that must not run. Most tests step by quarters of a second, which lets the expected
 * values be worked out by hand.
 */
#include "engine/tween/tween.h"

#include "engine/scene/clock.h"
#include "support/engine_test.h"

namespace {

class Tweens : public EngineTest {
 protected:
  void Quarters(int count) { Frames(count, 0.25f); }
  Handler<> Note(char letter) {
    return {&owner, [this, letter] { notes += letter; }};
  }

  Object owner;
  Node* node = NewNode("Mover");
  std::string notes;
};

TEST_F(Tweens, EasesAreContinuousAndHaveTheirKnownValues) {
  const std::pair<Ease, float> atAQuarter[] = {
      {Ease::Linear, 0.25f},    {Ease::InQuad, 0.0625f},   {Ease::OutQuad, 0.4375f},    {Ease::InOutQuad, 0.125f},
      {Ease::InCubic, 0.0156f}, {Ease::OutCubic, 0.5781f}, {Ease::InOutCubic, 0.0625f}, {Ease::InCirc, 0.0318f},
      {Ease::OutCirc, 0.6614f}, {Ease::InOutCirc, 0.067f}, {Ease::OutBounce, 0.4727f}};
  for (const auto& [ease, value] : atAQuarter) {
    EXPECT_NEAR(Eased(ease, 0.25f), value, 1e-3f);
    // The circular eases set the bound: InCirc goes from 0.9553 to 1 in its last thousandth, a
    // step of 0.0447.
    for (int i = 0; i < 1000; ++i) ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.05f);
  }
}

TEST_F(Tweens, OnlyRealTimeTweensRunDuringAPause) {
  TweenMoveX(node, 8, 1).OnStep(Note('s')).Then(Note('x'));
  const Tween real = TweenMoveY(node, 4, 0.5f).RealTime().Then(Note('y'));
  Clock::SetScale(0);
  Quarters(2);
  EXPECT_EQ(node->Position(), Vec2(0, 4));
  EXPECT_FALSE(real.Playing());
  real.Then(Note('!')).Kill();

  Clock::SetScale(2);
  Quarters(1);
  // A quarter at double speed is half of the tween's second, and 6 is 8 * 0.75, as OutQuad gives
  // at one half.
  EXPECT_EQ(node->Position(), Vec2(6, 4));
  Quarters(2);
  EXPECT_EQ(notes, "yssx");
}

TEST_F(Tweens, PartsOfASequenceStartWhereTheLastLeftOffEvenWithinOneFrame) {
  for (const float frame : {0.01f, 0.3f}) {
    notes.clear();
    node->SetPosition(kZero);
    // The timeline: move and scale at 0, `c` at 0.08, `d` at 0.1 after the wait, then the second
    // move until 0.5, where `e` comes.
    Sequence(&owner)
        .Append(TweenMoveX(node, 10, 0.07f).Then(Note('b')))
        .Join(TweenScale(node, 2, 0).Then(Note('a')))
        .Wait(0.03f)
        .Call(Note('d'))
        .Append(TweenMoveX(node, 20, 0.4f).Ease(Ease::Linear))
        .CallAt(0.08f, Note('c'))
        .Then(Note('e'));
    Frames(Round(0.3f / frame), frame);
    // At 0.3 the second move is halfway from 10 to 20, also when a single frame spans both moves.
    EXPECT_NEAR(node->Position().x, 15, 1e-3f);
    Wait(0.3f);
    // In one long frame the two parts that start together end in the order they were added, so `b`
    // comes before `a`.
    EXPECT_EQ(notes, frame < 0.07f ? "abcde" : "bacde");
  }
}

TEST_F(Tweens, CallbacksMayKillEverythingAndStartAnew) {
  const auto startOver = [this] {
    KillAllTweens();
    // Kills the very sequence that is calling, then adds enough tweens that a list being walked
    // may have to grow.
    for (int i = 0; i < 100; ++i) StartTween(&owner, 0);
    StartTween(&owner, 0).Then(Note('n'));
  };
  Sequence(&owner).Call({&owner, startOver}).Call(Note('!')).Then(Note('!'));
  TweenMove(node, kOne, 0).Then(Note('!'));
  Quarters(1);
  EXPECT_EQ(notes, "");
  Quarters(1);
  EXPECT_EQ(notes, "n");
  EXPECT_EQ(node->Position(), kZero);
}

TEST_F(Tweens, ATweenEndsSilentlyWithItsTarget) {
  Node* other = NewNode("Other");
  auto brief = std::make_unique<Object>();
  TweenMove(node, kOne, 1).Then(Note('!'));
  Sequence(brief.get()).Wait(0.5f).Call(Note('!'));
  // Killing the inner move silences its own callback, but the sequence goes on to `k`.
  Sequence(&owner).Append(TweenMove(other, kOne, 1).Then(Note('!'))).Call(Note('k'));
  Quarters(1);
  Destroy(node);
  brief.reset();
  KillTweens(other);
  Quarters(4);
  EXPECT_EQ(notes, "k");
}

TEST_F(Tweens, DelayRepeatTurnAndShakeEndWhereTheyShould) {
  float value = 0;
  TweenField(&owner, value, 10, 0.5f).Ease(Ease::Linear).Delay(0.5f).BackAndForth(2);
  node->SetRotation(350);
  TweenRotate(node, 10, 0.5f).Ease(Ease::Linear);
  TweenShake(node, 5, 1);
  Quarters(1);
  // From 350 to 10 the short way passes through 0, which is halfway.
  EXPECT_NEAR(AngleBetween(node->Rotation(), 0), 0, 1e-3f);
  EXPECT_NE(node->Position(), kZero);
  // Changed during the delay: the tween takes its start when the delay ends, so it runs from 2 to
  // 10 and back.
  value = 2;
  for (const float expected : {2, 6, 10, 6, 2, 2}) {
    Quarters(1);
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(node->Position(), kZero);
}

}  // namespace
