/*
 * Runs the characters' skills through the skill card and checks when they start, what they do and
 * what they leave behind. The tests choose a character with Start, fill the cool-down with Charge,
 * start the skill with Press or automatic use, and wait for its end. EverySkill takes a snapshot
 * of the player before a use and compares it afterwards. The remaining tests look at single
 * skills, at restarts and at unusual configs.
 */
#include "core/sprite_animator.h"
#include "engine/input/input.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "game/records/settings.h"
#include "player/skills/skill.h"
#include "player/skills/skill_card.h"
#include "support/run_test.h"

namespace {

class Skills : public Run {
 protected:
  // The base set-up is left out because tests here start their own run, with the character they
  // need.
  void SetUp() override {}

  // The card is fetched anew on each call, so it belongs to the current run even after another
  // Start.
  static Item_skillMgr_script& Card() { return dynamic_cast<Item_skillMgr_script&>(Give("Item_skillMgr")); }

  /// Skips one cool-down.
  void Charge() {
    Card().SetSkillCDRate(1);
    Frames(1);
  }
  void Press() {
    Input::Tap(Key::E);
    Frames(1);
  }
  bool WaitForEnd() {
    return WaitUntil([] { return !Card()._skill_is_active; });
  }
};

class EverySkill : public Skills {
 protected:
  /// Everything that a use may borrow.
  static std::vector<float> Holdings() {
    const Rouge_Player& player = Player();
    std::vector<float> held(player.m_baseStat->m_tempStat.begin(), player.m_baseStat->m_tempStat.end());
    for (int count : {player.Entity::ImmuneCount, player.ImmuneCount(), player.forbiddenMoveCount})
      held.push_back(count);
    for (float value : {player.grip, player.moveSpeedBouns, player.dashRecoverTime})
      held.push_back(Round(value * 1000));
    return held;
  }

  /// Only a heal or a hit shows that the skill really ran.
  static int Achieved() { return Card().item_CaseDamage + Game().RecoverSummary; }

  static void Surround() {
    // Twelve zombies at three distances, so that skills with a short reach and those that strike
    // farther out both find a target.
    for (float distance : {0.4f, 2.f, 5.f}) {
      for (Vec2 side : {kLeft, kRight, kUp, kDown}) {
        Spawn("Enemy_zombie", {.at = Player().Position() + side * distance, .hp = 5000, .still = true});
      }
    }
  }

  void UseOnce() {
    // The snapshot must come before the use, since it is what the player has to return to.
    const std::vector<float> before = Holdings();
    MovePlayer(kZero);
    // Low health gives a healing skill something to heal; at full health Achieved might not grow.
    Player().SetHp(10);
    Surround();
    const int achieved = Achieved();
    Charge();
    Press();
    // The level rises while the skill is on. A skill that took back the amount of its new level,
    // and not what it had given, would leave a difference in Holdings.
    Card().LevelUpItem();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(WaitUntil([&] { return Achieved() > achieved; }, 5));
    Wait(0.6f);
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(Player().spirate_Player->currentTag(), SpriteType::Idle);
  }
};

TEST_F(EverySkill, WorksTwiceAndTakesBackWhatEachUseGaveThoughItLevelsMeanwhile) {
  // The list of characters is read before any run has started, so the game has to be booted first.
  Boot();
  for (const auto& [id, config] : Game().playerStatObjsDic) {
    SCOPED_TRACE(id);
    Start({.character = id});
    ASSERT_TRUE(Card()._skill);
    // Natural healing would raise RecoverSummary and pass for the skill's work.
    Player().SetStat(StatName::stat_life_regeneration, 0);
    UseOnce();
    UseOnce();
  }
}

TEST_F(Skills, ASkillWaitsForItsCoolDownAndThenForTheKeyUnlessItIsAutomatic) {
  Start({.character = "Player_Wren"});
  // A key press before the cool-down is over is not remembered: the charge that follows doesn't
  // start the skill.
  Press();
  EXPECT_FALSE(Card()._skill_is_active);
  Charge();
  Wait(0.1f);
  EXPECT_FALSE(Card()._skill_is_active);
  Press();
  EXPECT_TRUE(Card()._skill_is_active);

  ASSERT_TRUE(WaitForEnd());
  SettingMgr::Instance().SetAutoUseSkill(true);
  Charge();
  EXPECT_TRUE(Card()._skill_is_active);
}

TEST_F(Skills, BombsAreGatheredAndDroppedByThemselvesOnlyWhenFull) {
  Start({.character = "Player_Tamp"});
  SettingMgr::Instance().SetAutoUseSkill(true);
  // The first two charges are kept and counted. The third leaves the count at x2.
  for (const char* shown : {"x1", "x2", "x2"}) {
    Charge();
    EXPECT_EQ(Card().SkillText->Value(), shown);
  }
}

TEST_F(Skills, ARestartLeavesNoBombToExplodeAndNoCardToHearTheKey) {
  Start({.character = "Player_Tamp"});
  Charge();
  Charge();
  Press();
  Wait(3.2f);
  Object listener;
  int blasts = 0;
  Player().eventManager.AddEvent(EntityEvents::Exploded, {&listener, [&](Explosion_Apply*) { ++blasts; }});
  const Text* charges = Card().SkillText;
  const std::string held = charges->Value();
  Game().RequestRestart();
  // The key comes after the restart was asked for but before the next scene. An unchanged count
  // shows that the old card no longer listens.
  Raise(Events::SkillKeyPressed);
  EXPECT_EQ(charges->Value(), held);
  ASSERT_TRUE(WaitForNextScene());
  Wait(1);
  EXPECT_EQ(blasts, 0);
}

TEST_F(Skills, AJumpCancelsAHeavyHitButNotALightOne) {
  Start({.character = "Player_Pim"});
  // Without this a random dodge could avoid the light hit that is meant to land.
  Player().SetStat(StatName::stat_dodge, 0);
  Player().SetMaxHp(100);
  Player().SetHp(100);
  Charge();
  // With 100 health, 9 counts as light and lands. The 10 after the pause is heavy: the jump
  // swallows it, starts without a key press and leaves health at 91.
  Hit(Player(), 9);
  Wait(0.5f);
  Hit(Player(), 10);
  EXPECT_EQ(Player().Hp(), 91);
  // Long frames, so that the last one overshoots the jump's time.
  Frames(4, 0.3f);
  // The jump must cover exactly 5 units although the frames add up to more than its time.
  EXPECT_NEAR(Length(Player().Position()), 5, 0.001f);
}

TEST_F(Skills, AskingWhetherThePlayerMovesDoesNotInterruptASlam) {
  Start({.character = "Player_Brunna"});
  Charge();
  Input::Send(InputEvent::Press(Key::D));
  Frames(3);
  Press();
  Input::Send(InputEvent::Release(Key::D));
  // The condition calls IsMoving() while the slam is still running, and it comes true once the
  // slam lets the player move again.
  EXPECT_TRUE(WaitUntil([] { return !Player().IsMoving() && !Player().forbiddenMove(); }, 1));
}

TEST_F(Skills, ARingThatHasteEndsEarlyDoesNotEndAgain) {
  Start({.character = "Player_Suli"});
  Player().AddAttackSpeed(2);
  Charge();
  Press();
  ASSERT_TRUE(WaitForEnd());
  // A second end of the ring would begin the cool-down afresh, and the card would not be ready by
  // now.
  Wait(Card()._skill->SkillCD / 2 + 0.1f);
  EXPECT_TRUE(Card()._skill_is_ready);
}

TEST_F(Skills, ACardWithoutASkillOrACoolDownCarriesOn) {
  Start({});
  Press();
  Card().LevelUpItem();
  EXPECT_EQ(Card().GetItemDes(1), "Skill");

  // This config has no numbers at all. The skill must still run and do damage.
  AddContent(Table::Resources, "ScriptableObject/Skill/Skill_gunshoot_sc: {class: SkillScobj}");
  Start({.character = "Player_Sorrel"});
  SettingMgr::Instance().SetAutoUseSkill(true);
  Spawn("Enemy_zombie", {.hp = 5000, .still = true});
  Press();
  Wait(1);
  EXPECT_GT(Card().item_CaseDamage, 0);
}

}  // namespace

TEST_F(Skills, OnlyTheHammerAndTheJumpEmptyTheBarAfterAChargeThatLeavesRoomForMore) {
  // Skills is declared in the unnamed namespace above and stays visible here, after its end.
  for (const auto& [character, emptied] :
       {std::pair{"Player_Tamp", false}, {"Player_Brunna", true}, {"Player_Pim", true}}) {
    SCOPED_TRACE(character);
    Start({.character = character});
    Charge();
    EXPECT_EQ(Card()._skill_slider->Value(), emptied ? 0 : 1);
    EXPECT_FALSE(Card()._skill_is_ready);
  }
}

TEST_F(Skills, TheCoolDownAndTheLengthAreNotHeldAtZero) {
  AddContent(Table::Resources, R"(ScriptableObject/Skill/Skill_gunshoot_sc:
  {class: SkillScobj, Skill_CD: 1, Skill_CD_up_perlv: -3, Skill_Duration: 1, Skill_Duration_up_perlv: 2})");
  Start({.character = "Player_Sorrel"});
  // The growth is applied without a floor: 1 - 3 = -2. The length lies one step below its base, 1
  // - 2 = -1, as it does for level 0 when growth counts from level 1.
  EXPECT_EQ(Card()._skill->SkillCD, -2);
  EXPECT_EQ(Card()._skill->SkillDuration, -1) << "set up at level 0";
}

TEST_F(Skills, AJumpLandsItsBlowWhileItIsStillOn) {
  Start({.character = "Player_Pim"});
  Rouge_Enemy& zombie = Spawn("Enemy_zombie", {.at = {5, 0}, .hp = 5000, .still = true});
  std::vector<bool> activeAtHit;
  Player().eventManager.AddEvent(EntityEvents::DamagedEnemy, {&Player(), [&](const DmgInfoPtr&) {
                                                                activeAtHit.push_back(Card()._skill_is_active);
                                                              }});
  Charge();
  // The held key turns the jump to the right, where the zombie stands five units away, at the spot
  // where the jump lands.
  Input::Send(InputEvent::Press(Key::D));
  Frames(2);
  Press();
  Input::Send(InputEvent::Release(Key::D));
  ASSERT_TRUE(WaitForEnd());
  EXPECT_LT(zombie.Hp(), 5000);
  // One entry means that the landing struck once, and true means that the skill had not ended by
  // then.
  EXPECT_EQ(activeAtHit, std::vector{true});
}
