/*
 * Buys towers level by level and checks what stands, what it shoots and when it stops. Give places
 * or upgrades an item's towers, Parts finds their nodes by name, and frames or whole intervals are
 * then played out against a dummy. Several tests remove the enemy in mid-action, since a tower's
 * stored aim, lit beams and cooldown have to survive that.
 */
#include "combat/grid/grid_manager.h"
#include "core/sprite_animator.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "support/weapon_test.h"

namespace {

class TowerItems : public WeaponTest {
 protected:
  /// The tiers of the towers that stand, lowest first.
  static std::string Tiers(Rouge_Item& item) {
    // Appends each digit as often as that tier stands, so the order of the nodes does not matter:
    // two towers of tier 2 and one of tier 3 give "223".
    std::string tiers;
    for (const char tier : {'1', '2', '3'}) tiers.append(Parts(item, std::string("_Tier") + tier).size(), tier);
    return tiers;
  }

  static int LitBeams() {
    return std::ranges::count_if(Scene::Current().FindAll<LineRenderer>(), [](const LineRenderer* line) {
      return line->Running() && line->visible && line->node->name.Text().starts_with("Beam");
    });
  }
};

TEST_F(TowerItems, EachLevelAddsOrRebuildsTowers) {
  const std::pair<const char*, std::vector<std::string>> plans[] = {
      {"Item_arrowTower", {"1", "11", "22", "222", "333"}},
      {"Item_BallistaTower", {"1", "11", "22", "223", "333"}},
      {"Item_thunderTower", {"1", "2", "22", "33", "333"}},
      {"Item_laserTower", {"1", "11", "22", "222", "333"}}};
  for (const auto& [id, tiers] : plans) {
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Tiers(Give(id, level)), tiers[level - 1]) << id;
  }
}

TEST_F(TowerItems, TheTopLevelStandsEveryBallistaAnewEvenOneOfTheTopTierAlready) {
  Rouge_Item& ballistas = Give("Item_BallistaTower", 4);
  const Node* third = Parts(ballistas, "_Tier3").at(0);
  Give("Item_BallistaTower", 5);
  const std::vector<Node*> standing = Parts(ballistas, "_Tier3");
  EXPECT_EQ(standing.size(), 3u);
  EXPECT_FALSE(third->ActiveInScene());
  // Comparing pointers catches an old tower that was merely kept, which the count of three alone
  // would not.
  EXPECT_EQ(std::ranges::count(standing, third), 0);
}

TEST_F(TowerItems, EveryBeamStartsAtTheFirstBeamsEndAndIsDrawnInTheFrameThatItLocks) {
  Rouge_Item& spires = Give("Item_laserTower", 3);
  const Node* spire = Parts(spires, "_Tier2").at(0);
  const Vec2 muzzle = spire->Child(0)->Position();
  MovePlayer({30, 30});
  Dummy(spire->Position() + kRight);
  int locked = 0;
  // The lit beams are counted afresh each frame and must be one more than before, so the loop ends
  // after two frames when all is well. A third runs only after a failed check.
  for (int frame = 0; frame < 3 && locked < 2; ++frame) {
    const int before = locked;
    Frames(1);
    locked = 0;
    for (int beam = 0; beam < 2; ++beam) {
      const LineRenderer& line = *spire->Child(beam)->Get<LineRenderer>();
      if (!line.visible) continue;
      ++locked;
      EXPECT_EQ(line.Points().at(0), muzzle) << beam;
    }
    EXPECT_EQ(locked, before + 1) << "one beam locks a frame, and shows at once";
  }
  EXPECT_EQ(locked, 2);
}

TEST_F(TowerItems, TheTopArrowTowersTenthVolleyIsAllBombsAndTheNextIsNot) {
  Rouge_Item& towers = Give("Item_arrowTower", 5);
  Rouge_Enemy& enemy = Dummy(kZero);
  for (int volley = 1; volley <= 11; ++volley) {
    enemy.node->SetPosition(kZero);
    // A full interval passed in one call releases one volley. The wait below clears its arrows, so
    // that the next counts cover a single volley of three towers. The eleventh shows that the
    // count to ten starts again.
    towers.OnUpadate(towers.interval);
    EXPECT_EQ(Count(Parts(towers, "_arrow")), volley == 10 ? 0 : 3 * towers.item_proj) << volley;
    EXPECT_EQ(Count(Parts(towers, "_arrowBomb")) == 3 * towers.item_proj, volley == 10) << volley;
    Wait(0.6f);
  }
}

TEST_F(TowerItems, ABallistaInFastFireKeepsItsLastAimWhenTheEnemyIsGone) {
  const Rouge_Item& ballistas = Give("Item_BallistaTower", 5);
  Rouge_Enemy& enemy = Dummy(kZero);
  for (int frame = 0; frame < (10 * ballistas.interval + 0.4f) * 60; ++frame) {
    enemy.node->SetPosition(kZero);
    Frames(1, 1 / 60.f);
  }
  Kill(enemy);
  // More than four volleys from each of the three towers show that the fast fire goes on without a
  // target. The unit length shows that the bolts keep a real direction and do not fall to zero.
  Wait(2.5f);
  EXPECT_GT(Count(ShotsOf(ballistas)), 3 * 4 * ballistas.item_proj);
  for (const Projectile* bolt : ShotsOf(ballistas)) EXPECT_NEAR(Length(bolt->Proj_Direction), 1, 0.01f);
  Wait(4);
  EXPECT_EQ(Count(ShotsOf(ballistas)), 0) << "the spell ends";
}

TEST_F(TowerItems, ABallistaWhoseFastFireFindsNobodyFromItsStartShootsNowhere) {
  Rouge_Item& ballistas = Give("Item_BallistaTower", 5);
  std::vector<const Spirate_player*> bows;
  for (const Node* tower : Parts(ballistas, "_Tier3")) bows.push_back(tower->ChildAs<Spirate_player>(0));
  Rouge_Enemy& enemy = Dummy(kZero);
  const auto fast = [&] {
    return std::ranges::any_of(bows, [](const Spirate_player* bow) { return bow->spdMult > 1; });
  };
  for (int frame = 0; frame < 20 * ballistas.interval * 60 && !fast(); ++frame) {
    enemy.node->SetPosition(kZero);
    Frames(1, 1 / 60.f);
  }
  ASSERT_TRUE(fast());
  // Here the enemy dies in the very frame in which a bow first speeds up, so the fast fire has no
  // earlier aim to keep. Its bolts get a direction of zero and hang where they were made.
  Kill(enemy);
  Wait(1);
  std::vector<const Projectile*> still;
  for (const Projectile* bolt : ShotsOf(ballistas)) {
    if (Length(bolt->Proj_Direction) < 0.01f) still.push_back(bolt);
  }
  ASSERT_GE(Count(still), ballistas.item_proj);
  const Vec2 at = still[0]->node->Position();
  Wait(0.5f);
  EXPECT_EQ(still[0]->node->Position(), at);
}

TEST_F(TowerItems, SpareChainsStrengthenTheRodAndElectrifiedEnemiesTakeACrit) {
  Rouge_Item& rod = Arm("Item_thunderTower");
  const Vec2 place = Parts(rod, "_Tier1")[0]->Position();
  Rouge_Enemy &plain = Dummy(place + kUp), &charged = Dummy(place + kDown);
  // This item's range is in hundredths of a unit: a range of 300 would reach 3 units and put this
  // dummy at 4.
  const Rouge_Enemy& beyond = Dummy(place + kRight * (rod.item_range / 100 + 1));
  charged.AddBuff(&Player(), BuffId::Buff_Electric, 300, 1);
  rod.OnUpadate(rod.interval);
  // Two enemies are in reach, so each chain above two adds a tenth to the damage: five chains
  // would give 0.3.
  EXPECT_EQ(Lost(plain), Blow(rod, 0.1f * (rod.item_proj - 2)));
  EXPECT_GT(Lost(charged), Lost(plain));
  EXPECT_EQ(Lost(beyond), 0);
}

TEST_F(TowerItems, ABeamHitsThroughResistanceAndHoldsOnALittleBeyondItsRange) {
  const Rouge_Item& spire = Give("Item_laserTower");
  Rouge_Enemy& enemy = Dummy({3, 0});
  enemy.specialDamageReduce = 0.5f;
  // The extra half interval keeps the checks between two hits: four have landed after 4.5
  // intervals and the fifth comes before 5.5. Each takes the full base damage despite the
  // resistance of one half.
  Wait(4.5f * spire.interval);
  EXPECT_EQ(Lost(enemy), 4 * spire.item_baseDmg);

  enemy.node->SetPosition({1.2f * spire.item_range, 0});
  Wait(spire.interval);
  EXPECT_EQ(Lost(enemy), 5 * spire.item_baseDmg);
  // A locked beam still hit at 1.2 times its range, so the limit of its hold lies between that and
  // 1.3.
  enemy.node->SetPosition({1.3f * spire.item_range, 0});
  Wait(1);
  EXPECT_EQ(Lost(enemy), 5 * spire.item_baseDmg);
}

TEST_F(TowerItems, NoBeamStaysLitAfterTheLastEnemyDies) {
  Give("Item_laserTower", 5);
  Rouge_Enemy& enemy = Dummy({3, 0});
  // Nine is three towers with three beams each, so the loss of one beam a tower leaves six.
  ASSERT_TRUE(WaitUntil([] { return LitBeams() == 9; }));
  Kill(enemy);
  Frames(3);
  // The first beam of each tower goes out at once. Those behind it wait for it, until the refresh puts them out.
  EXPECT_EQ(LitBeams(), 6);
  Wait(2);
  EXPECT_EQ(LitBeams(), 0);
}

TEST_F(TowerItems, TheKeepDrawsTheHordeUntilItBreaksAndIsRebuiltWithWhatWasBoughtMeanwhile) {
  Rouge_Item& keep = Give("Item_mainTower");
  const auto shown = [&] { return keep.widget.itemCDText->Value(); };
  const auto stands = [] { return GridCtrl::Instance()->TowerMode(); };
  MovePlayer({12, 0});
  Rouge_Enemy& enemy = Spawn("Enemy_zombie", {.at = {4, 0}, .hp = 1000});
  Give("Item_mainTower", 2);
  EXPECT_EQ(shown(), "75");

  ASSERT_TRUE(WaitUntil([&] { return shown() != "75"; }));
  // The first blow costs the keep one point less than the enemy's damage.
  EXPECT_EQ(shown(), std::to_string(75 - (enemy.Damage - 1)));
  ASSERT_TRUE(WaitUntil([&] { return !stands(); }, 30));
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(WaitUntil([&] { return enemy.Position().x > 4; })) << "it turns to the player";

  Kill(enemy);
  // Bought while the keep is down, the level takes effect at the rebuilding, which must come
  // within one interval and show the 100 of level 3.
  Give("Item_mainTower", 3);
  ASSERT_TRUE(WaitUntil(stands, keep.interval));
  EXPECT_EQ(shown(), "100");
}

}  // namespace
