/*
 * Plays one weapon at a time against dummies and compares the health they lose with the weapon's
 * own damage figure. A test arms an item, puts dummies where a hit or a miss tells something, then
 * triggers the attack by hand or lets game time run, and reads the outcome from the dummies, the
 * item's shots or the scene. The waits within a test form a timeline, so changing one of them
 * shifts the moment of the checks after it.
 */
#include "combat/areas/explosion.h"
#include "combat/lasers/lasers.h"
#include "support/weapon_test.h"

namespace {

class Guns : public WeaponTest {
 protected:
  /// Waits for the first damage, and then for a second without any.
  void WaitForReload(const Rouge_Item& gun) {
    // A failed assertion leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(WaitUntil([&] { return gun.item_CaseDamage > 0; }));
    // The wait runs after the copy, so the comparison sees the damage of one second later, and a
    // second that adds nothing ends the loop. Starting from 0 is enough to enter it, because some
    // damage has been seen above.
    for (int before = 0; before != gun.item_CaseDamage; Wait(1)) before = gun.item_CaseDamage;
  }
};

TEST_F(Guns, AMagazineGivesItsRoundsAndIsThenReloaded) {
  struct Case {
    const char* id;
    int level, hits;
  };
  // The revolver's last burst is cut short, and the rotary gun fires one round more than it has.
  for (const auto [id, level, hits] : {Case{"Item_Pistol", 5, 30}, Case{"Item_Gatlin", 1, 101}}) {
    SCOPED_TRACE(id);
    Start({});
    Rouge_Item& gun = Arm(id, level);
    Wait(2);  // nothing to shoot at, so nothing is spent
    const Rouge_Enemy& target = Dummy({3, 0});
    WaitForReload(gun);
    EXPECT_EQ(Lost(target), hits * Blow(gun));
    // Damage beyond the first magazine shows that the gun has been filled again.
    EXPECT_TRUE(WaitUntil([&] { return Lost(target) > hits * Blow(gun); }, 5));
  }
}

TEST_F(Guns, OnlyTheTopRotaryGunSpraysBehindItWhenItsBeltRunsOut) {
  for (const int level : {4, 5}) {
    Start({});
    Arm("Item_Gatlin", level);
    Dummy({2, 0});
    const Rouge_Enemy& behind = Dummy({-3.5f, 0});
    Wait(9.5f);
    EXPECT_EQ(Lost(behind), 0);
    Wait(3);
    EXPECT_EQ(Lost(behind) > 0, level == 5);
  }
}

TEST_F(Guns, PelletsPierceAndKickTheirOwnerBack) {
  const Rouge_Enemy &near = Dummy({2, -0.1f}), &far = Dummy({4, -0.1f});
  Trigger(Give("Item_shootGun"));
  Wait(1);
  EXPECT_GT(Lost(near), 0);
  EXPECT_GT(Lost(far), 0);
  EXPECT_LT(Player().Position().x, -0.1f);
}

TEST_F(Guns, TheTopScattergunsLastShellSetsOffAFlurryAlongItsLastAim) {
  Rouge_Item& shotgun = Arm("Item_shootGun", 5);
  Rouge_Enemy& target = Dummy({3, 0});
  for (int shell = 0; shell < 6; ++shell) {
    Trigger(shotgun);
    Wait(0.5f);
  }
  // With its target dead, the flurry has to go by the direction kept from the earlier shells.
  Kill(target);
  Wait(2.5f);
  EXPECT_TRUE(shotgun.busy);
  // Without this, an empty list would skip the loop below and pass unnoticed.
  ASSERT_FALSE(ShotsOf(shotgun).empty());
  for (const Projectile* pellet : ShotsOf(shotgun)) {
    EXPECT_GT(pellet->Proj_Direction.x, 0.8f);
    EXPECT_EQ(pellet->dmg_info->info_baseDmg, Blow(shotgun, 0.33f));
  }
  Wait(1.2f);
  EXPECT_FALSE(shotgun.busy);
  EXPECT_TRUE(ShotsOf(shotgun).empty());
}

TEST_F(Guns, TheFlameScorchesItsWholeLineForSevenSecondsAndMayIgniteIt) {
  Rouge_Item& flame = Arm("Item_Flamethrower", 5);
  const Rouge_Enemy &near = Dummy({2, 0}), &far = Dummy({4, 0}), &beside = Dummy({3, 2});
  Trigger(flame);
  EXPECT_TRUE(WaitUntil([&] { return near.IsBurning(); }, 5));
  EXPECT_TRUE(far.IsBurning());
  Wait(12);
  const int lost = Lost(far);
  EXPECT_GE(lost, 138 * Blow(flame));
  EXPECT_EQ(Lost(beside), 0);
  Wait(1);
  EXPECT_EQ(Lost(far), lost);
}

TEST_F(Guns, TheRayGunKeepsItsLasersAndFiresNoMoreThanItHas) {
  Rouge_Item& zapper = Arm("Item_zapper");
  zapper.ExtralProj = 50;
  const Rouge_Enemy& target = Dummy({4, 0});
  const auto firing = [](const CustomLaser* laser) { return laser->Running() && laser->node->IsUnder(Player().node); };
  for (int swing = 0; swing < 2; ++swing) {
    Trigger(zapper);
    Wait(0.4f);
    // Fifty extra lasers are asked for, yet the count stops at the item's maximum plus two.
    EXPECT_EQ(std::ranges::count_if(Scene::Current().FindAll<CustomLaser>(), firing), zapper.maxProjCount() + 2);
    Wait(1);
    // A laser waiting in the pool must no longer hang under the player, or its next user would
    // move along with him.
    EXPECT_FALSE(TakePooled<CustomLaser>(kCustomLaser)->node->IsUnder(Player().node));
  }
  EXPECT_GE(Lost(target), 2 * Blow(zapper));
}

TEST_F(Guns, ThePlanesSparksGainFromItsOwnerAndItsEscortsBombEveryTwentiethVolley) {
  Player().AddAttackSpeed(1);
  Player().AddProjCount(2);
  Player().AddProjPrecing(1);
  Rouge_Item& plane = Arm("Item_plane", 5);
  Trigger(plane);
  ASSERT_EQ(Count(ShotsOf(plane)), 2 * plane.item_proj);
  EXPECT_EQ(ShotsOf(plane).front()->dmg_info->dmg_dmg, Blow(plane) + 3);

  // The first trigger and these eighteen make nineteen volleys without a blast, so the next one is
  // the twentieth.
  for (int volley = 2; volley < 20; ++volley) Trigger(plane);
  EXPECT_TRUE(Scene::Current().FindAll<Explosion_Apply>().empty());
  Trigger(plane);
  const auto blasts = Scene::Current().FindAll<Explosion_Apply>();
  ASSERT_EQ(Count(blasts), 2);
  EXPECT_EQ(blasts[0]->ExplosionInfo().explosion_dmginfo->originalDmg, Cut(3.25f * plane.item_baseDmg + 4));
}

TEST_F(Guns, ABasketballIsShotAfterThreeRoundsOfDribblingAndComesBack) {
  Rouge_Item& basketball = Arm("Item_basketBall");
  // The ball is found as the player's last child, so look it up before anything else is attached
  // there.
  const Node* ball = Player().node->Children().back();
  const Rouge_Enemy &near = Dummy({0, 3}), &far = Dummy({0, 6});
  Wait(3.7f);
  EXPECT_EQ(basketball.item_CaseDamage, 0);
  Wait(0.6f);
  // The ball is still dribbled at 3.7 seconds, has left the player's node by 4.3 and is back
  // beside him by 5.0.
  EXPECT_EQ(ball->Parent(), nullptr);
  Wait(0.7f);
  EXPECT_GT(Lost(near), Blow(basketball));
  EXPECT_GT(Lost(far), Blow(basketball));
  EXPECT_LT(Distance(ball->Position(), Player().Position()), 0.5f);

  const int parts = Player().node->ChildCount();
  Give("Item_basketBall", 5);
  Wait(0.6f);
  EXPECT_EQ(Player().node->ChildCount(), parts + 2);
}

}  // namespace
