/*
 * Checks how the player loses and regains health: armour, blocks, dodges, immunity after a hit,
 * contact damage, healing, regeneration, death and level growth. Most tests set a stat, strike
 * through Hit or let game time pass, and compare health with a total worked out by hand. A hit
 * leaves the player immune for a short while, so tests that need the next one to land wait in
 * between.
 */
#include "engine/ui/text.h"
#include "game/hud/flow_up_text.h"
#include "support/run_test.h"

namespace {

using PlayerHealth = Run;

TEST_F(PlayerHealth, ArmourAndDamageReductionHaveLimitsThatMoveWithTheDifficulty) {
  // Armour takes off its value in percent, up to 80 at difficulty 2 and 70 at difficulty 6.
  // Negative armour raises the damage to at most 2 or 2.4 times. Other reduction multiplies on
  // top: 0.5 × 0.5 = 0.25.
  const struct {
    int difficulty, armor;
    float reduction, factor;
  } cases[] = {{2, 50, 0, 0.5f},     {2, 90, 0, 0.2f}, {2, -150, 0, 2},
               {2, 50, 0.5f, 0.25f}, {6, 90, 0, 0.3f}, {6, -150, 0, 2.4f}};
  for (const auto& [difficulty, armor, reduction, factor] : cases) {
    Game().ChangeDifficulty(difficulty);
    Player().SetArmor(armor);
    Horde().SetSpecialValues(ExtraStat::DamageReduction, reduction);
    EXPECT_NEAR(Player().GetDmgReduce(), factor, 1e-5f) << difficulty << " " << armor;
  }
}

TEST_F(PlayerHealth, ABlockHalvesWhatArmourLeavesButSpecialDamageIgnoresBoth) {
  Player().SetArmor(100);
  Hit(Player(), 50);
  // The armour limit leaves 10 of the 50 and the block halves that to 5. The special hit then
  // takes its full 50 from 95.
  EXPECT_EQ(Player().Hp(), 95);
  Wait(0.5f);
  Hit(Player(), Player(), 50, DamageType::Special);
  EXPECT_EQ(Player().Hp(), 45);
}

TEST_F(PlayerHealth, OnlyAHitThatIgnoresImmunityLandsJustAfterAnother) {
  EXPECT_TRUE(Hit(Player(), 10));
  EXPECT_FALSE(Hit(Player(), 10));
  EXPECT_TRUE(Player().OnHit(NewDmgInfo(10, false, 0, DamageType::Melee, nullptr, 0, 1, false, 1)));
  Wait(0.3f);
  EXPECT_EQ(Player().ImmuneCount(), 0);
  EXPECT_EQ(Player().Hp(), 80);
}

TEST_F(PlayerHealth, ABodyHurtsAndPushesAwayUnlessASkillProtects) {
  // The qualified name reaches the base class's field, which the player's own ImmuneCount() hides.
  Player().Entity::ImmuneCount = 1;
  Spawn("Enemy_zombie", {.at = {0.5f, 0}}).SetMoveSpeed(0);
  Wait(0.1f);
  EXPECT_EQ(Player().Hp(), 100);
  Player().Entity::ImmuneCount = 0;
  Wait(0.2f);
  EXPECT_LT(Player().Hp(), 100);
  // The zombie stands to the right and can't walk, so the push goes left.
  EXPECT_LT(Player().Position().x, -0.3f);
}

TEST_F(PlayerHealth, DodgeIsCappedLowerOnHarderDifficulties) {
  Player().AddDodge(200);
  // The limit follows a difficulty changed after the dodge was added. Over 10000 rolls the share
  // strays by about half a percentage point, so 2 is ample.
  for (const auto& [difficulty, percent] : {std::pair{2, 80}, {3, 65}, {6, 50}}) {
    Game().ChangeDifficulty(difficulty);
    int dodged = 0;
    for (int i = 0; i < 10000; ++i) dodged += Player().CheckAvoid();
    EXPECT_NEAR(dodged / 100.f, percent, 2) << difficulty;
  }
}

TEST_F(PlayerHealth, AShotEndsOnThePlayerEvenWhenItDoesNoHarm) {
  struct Dart final : Entity {
    // Hiding the node instead of destroying it lets the test look at the dart after its death.
    void Die() override { node->SetActive(false); }
  };
  for (int i = 0; i < 2; ++i) {
    Node* dart = Build("{CircleCollider: {}, layer: Enemy_Proj}");
    dart->Add<Dart>()->Damage = 7;
    // The second dart arrives while the player is still immune from the first. It must end all the
    // same, with health staying at 93.
    Wait(0.05f);
    EXPECT_FALSE(dart->Active());
    EXPECT_EQ(Player().Hp(), 93);
  }
}

TEST_F(PlayerHealth, AColliderWithoutAScriptIsPassedOver) {
  for (const char* layer : {"Enemy", "Enemy_Proj", "Collection", "MovingCollection"}) {
    Build(std::string("{CircleCollider: {}, layer: ") + layer + "}");
  }
  Wait(0.1f);
  EXPECT_EQ(Player().Hp(), 100);
}

TEST_F(PlayerHealth, ARescueCancelsOneDeathAndTheNextIsAnnouncedOnce) {
  Object listener;
  int losses = 0, shownHp = 100;
  bool rescues = true;
  Listen(Events::GameLost, {&listener, [&] { ++losses; }});
  Listen(Events::PlayerHpChanged, {&listener, [&](Gauge hp) { shownHp = hp.value; }});
  Listen(Events::PlayerAboutToDie, {&listener, [&] {
                                      // The exchange makes the rescue work once; the next death
                                      // finds the flag already false.
                                      if (std::exchange(rescues, false)) Player().SetHp(5);
                                    }});
  Hit(Player(), 500);
  EXPECT_EQ(losses, 0);
  Wait(1.1f);
  Hit(Player(), 500);
  Hit(Player(), 500);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(shownHp, 0);
  // Just the health really lost counts: 100 from the first blow and the rescued 5 from the next,
  // not 500 each time.
  EXPECT_EQ(Game().GetHurtSummary, 105);
  EXPECT_EQ(Game().RecoverSummary, 5);
}

TEST_F(PlayerHealth, AHealCountsOnlyWhatWasMissing) {
  Player().SetHp(90);
  // A float heals by a share of full health, so 0.5 offers 50 where 10 are missing. The later 4
  // find nothing to heal and add nothing.
  Player().HealHp(0.5f, &Player());
  Player().HealHp(4, &Player());
  EXPECT_EQ(Player().Hp(), 100);
  EXPECT_EQ(Player().HealValue, 10);
  EXPECT_EQ(Game().RecoverSummary, 10);
}

TEST_F(PlayerHealth, RegenerationHealsEveryTwoSecondsAndADrainNeverKills) {
  Player().SetHp(2);
  Player().AddLifeRegeneration(3);
  // Two ticks of 3 lift 2 to 8. The drain then stands at 3 - 13 = -10 and takes 5 a tick, so 8
  // falls to 3, and the next tick stops at 1 instead of -2.
  Wait(4.1f);
  EXPECT_EQ(Player().Hp(), 8);
  Player().AddLifeRegeneration(-13);
  Wait(2);
  EXPECT_EQ(Player().Hp(), 3);
  Wait(2);
  EXPECT_EQ(Player().Hp(), 1);
}

TEST_F(PlayerHealth, LevelsGrowByTheClassUpToAHundredAndRaiseTheSkillCard) {
  Start({.classIndex = 1});
  const int firstMaxHp = Player().MaxHp();
  for (int i = 0; i < 30; ++i) Raise(Events::PlayerLevelUp);
  EXPECT_GT(Player().MaxHp(), firstMaxHp + 30);
  EXPECT_EQ(Game().GetItemLevel("Item_skillMgr"), 3);
  // 110 level-ups in all would pass the limit of 100.
  for (int i = 0; i < 80; ++i) Raise(Events::PlayerLevelUp);
  EXPECT_EQ(Player().Level(), 100);
}

TEST_F(PlayerHealth, ALostStatIsAnnouncedWithOneSign) {
  Player().AddMoveSpeed(-0.5f);
  Wait(0.5f);
  const Text* notice = FlowUpTextMgr::Instance()->node->GetInChildren<Text>();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->Value(), "移动速度-50");
}

}  // namespace
