/*
 * Plays three small sequences and compares the names of the sprites shown after steps of a tenth
 * of a second. Most steps are made by hand through Watch, while the delayed death is left to the
 * running clock.
 */
#include "core/sprite_animator.h"

#include <deque>

#include "core_test.h"
#include "engine/render/sprite_renderer.h"

namespace {

/// Each sequence has three frames, named by its letter and their number.
class Animator : public CoreTest {
 protected:
  Animator() {
    animator->sprits = {
        {.tag = SpriteType::Run, .sprites = Drawn("r"), .loop = true},
        {.tag = SpriteType::Attack, .nexttag = SpriteType::Run, .sprites = Drawn("a"), .next = true, .Die = true},
        {.tag = SpriteType::Die, .sprites = Drawn("d"), .loop = true, .Die = true}};
    node->SetActive(true);
    Frames(1);
  }

  SpriteSequence Drawn(const std::string& letter) {
    SpriteSequence frames;
    for (const char* number : {"0", "1", "2"}) frames.push_back(&sprites.emplace_back(Sprite{letter + number}));
    return frames;
  }

  /// What is shown now, and after each of the next tenths of a second.
  std::string Watch(int tenths) {
    std::string shown = renderer->GetSprite()->name;
    // Ends as soon as the node is inactive, so "gone" appears at most once however many tenths are
    // left.
    for (int i = 0; i < tenths && node->Active(); ++i) {
      animator->OnUpdate(0.1f);
      shown += " " + (node->Active() ? renderer->GetSprite()->name : "gone");
    }
    return shown;
  }

  // The sequences hold pointers to these sprites. A deque leaves them valid when it grows at the
  // end; a vector could move its elements.
  std::deque<Sprite> sprites;
  // Built inactive, so that the sequences are in place before the constructor switches the node
  // on.
  Node* node = Build("{active: false}");
  SpriteRenderer* renderer = node->Add<SpriteRenderer>();
  Spirate_player* animator = node->Add<Spirate_player>();
};

TEST_F(Animator, SequencesLoopFollowOnOrEndInThePool) {
  EXPECT_EQ(Watch(3), "r0 r1 r2 r0");
  animator->ChangeTag(SpriteType::Attack);
  EXPECT_EQ(Watch(4), "r0 a1 a2 a2 r1");
  animator->OnDistoryAction = Note("disabled");
  animator->ChangeTag(SpriteType::Die);
  EXPECT_EQ(Watch(5), "d0 d1 d2 gone");
  EXPECT_EQ(Trace(), "disabled");
}

TEST_F(Animator, FrameActionsRunOnceAndMayStartAnotherSequence) {
  animator->AddFrameEvent(10, Note("a"));
  animator->AddFrameEvent(2, Note("b"));
  Watch(1);
  EXPECT_EQ(Trace(), "");
  Watch(5);
  // Frame 10 lies beyond the three that are drawn, yet its action runs, and before the one for
  // frame 2. The five steps reach the last frame twice but repeat neither.
  EXPECT_EQ(Trace(), "ab");

  animator->AddFrameEvent(2, {&owner, [&] { animator->ChangeTag(SpriteType::Attack); }});
  // The action comes when r2 is due: r1 stays on show for that step, and the new sequence goes on
  // with a1.
  EXPECT_EQ(Watch(4), "r0 r1 r1 a1 a2");
}

TEST_F(Animator, AMissingSequenceIsReportedAndTheCurrentOneGoesOn) {
  EXPECT_NE(ErrorsOf([&] { animator->ChangeTag(SpriteType::Skill); }), "");
  EXPECT_EQ(Watch(2), "r0 r1 r2");
}

TEST_F(Animator, ADelayedDeathDoesNotReachTheNextUse) {
  animator->Active(kZero, 1, 300);
  Wait(0.35f);
  EXPECT_EQ(animator->currentTag(), SpriteType::Die);

  // This use ends by hand with its 300 ms still running, and the next starts without a limit.
  // Waiting 0.45 s outlasts the old delay, which would show as Die.
  animator->Active(kZero, 1, 300);
  animator->Die();
  animator->Active(kZero, 1);
  Wait(0.45f);
  EXPECT_EQ(animator->currentTag(), SpriteType::Run);
  // Four tenths on from r0: r1, r2, r0, r1.
  EXPECT_EQ(renderer->GetSprite()->name, "r1");
}

}  // namespace
