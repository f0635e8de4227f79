/*
 * Measures what towers do to dummies that neither move nor die. One suite takes each tower through
 * its levels on both kinds of base and then sells it; another runs a tower with and without one
 * special and compares the two records. The remaining tests cover sales in mid-flight, the draw of
 * specials and broken configs. `Build` empties the list of specials a tower can draw, so a tower
 * has none unless a test adds it.
 */
#include <gtest/gtest.h>

#include "engine/base/format.h"
#include "support/tower_test.h"
#include "tower/specials/tower_special.h"

namespace {

// Joins the tower map to a test parameter, so both suites below share one fixture.
template <class Case>
class TowerCases : public TowerTest, public testing::WithParamInterface<Case> {};

using EveryTower = TowerCases<std::string>;

TEST_P(EveryTower, HurtsOrSlowsAtEveryLevelOnBothBasesUntilItIsSold) {
  for (const char* base : {"Plain", "Powered"}) {
    Tower& tower = Build(GetParam(), base);
    // The level is raised after each pass, the last one included.
    for (int level = 1; level <= TowerScobj::kLooks; ++level, tower.OnLevelUp()) {
      SCOPED_TRACE(Format("{0} base, level {1}", base, level));
      ASSERT_EQ(tower.Level, level);
      // Shots of the level before must not count for this one.
      Wait(1.5f);
      Rouge_Enemy& post = Post(tower);
      // Slowing counts as well, for towers that do no damage.
      EXPECT_TRUE(WaitUntil([&] { return Lost(post) > 0 || post.IsSlower(); }, 5));
      // The next level gets a fresh post, since this one may still be slowed or hurt.
      Kill(post);
    }

    const Rouge_Enemy& post = Post(tower);
    // One full interval, so the sale comes while the tower is busy.
    Wait(tower.AtkInterval);
    Sell(base);
    // What is already in flight or burning may finish in these 4 seconds; in the 4 after them
    // nothing more may be lost.
    Wait(4);
    const int lost = Lost(post);
    Wait(4);
    EXPECT_EQ(Lost(post), lost);
    Restart();
  }
}

// The tower ids serve as test names, for which gtest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Towers, EveryTower,
                         testing::Values("Tower_arrow", "Tower_bloodMoon", "Tower_cannon", "Tower_stone", "Tower_fire",
                                         "Tower_bTower", "Tower_mk1", "Tower_laserTank", "Tower_frozen", "Tower_impact",
                                         "Tower_laser", "Tower_lightning"),
                         [](const auto& info) { return info.param; });

/// What a tower did in a while to a post nearby, one beside that and one beyond its range.
struct Record {
  // Health lost by each post over the whole watch.
  int near = 0, beside = 0, beyond = 0;
  // Both go by frame, not by blow: two blows of 10 in one frame are one hit with a hardest of 20.
  int hits = 0, hardest = 0;
  int framesFrozen = 0, framesShocked = 0;
  int range = 0;
};

struct SpecialCase {
  std::string special, tower;
  /// Compares the tower that has it with one that has not.
  bool (*shows)(const Record& with, const Record& without);
  // At 0.02 seconds a frame, 20 seconds are about 1000 frames.
  float seconds = 20;
};
// gtest finds this by its name and prints the special in place of the raw bytes of the case.
void PrintTo(const SpecialCase& test, std::ostream* out) { *out << test.special; }

class EverySpecial : public TowerCases<SpecialCase> {
 protected:
  Record Watch(Tower& tower) {
    Record record;
    const Rouge_Enemy& near = Post(tower);
    // With a range of 4 this post is at (2, 1.5) from the tower and the last at (5.5, 0); with a
    // range of 8 they are at (4, 2) and (9.5, 0).
    const Rouge_Enemy& beside = Post(tower, {tower.actualRange() / 2, std::max(1.5f, tower.actualRange() / 4)});
    const Rouge_Enemy& beyond = Post(tower, {tower.actualRange() + 1.5f, 0});

    constexpr float kStep = 0.02f;
    for (float time = 0; time < GetParam().seconds; time += kStep) {
      const int before = near.Hp();
      Frames(1, kStep);
      record.hits += near.Hp() < before;
      // A frame without loss gives 0 and leaves the maximum alone.
      record.hardest = std::max(record.hardest, before - near.Hp());
      record.framesFrozen += near.IsFrozen();
      record.framesShocked += near.IsElectric();
    }
    record.near = Lost(near), record.beside = Lost(beside), record.beyond = Lost(beyond);
    record.range = tower.range;
    // The tower and its posts belong to the run that ends here, so the caller must not use the
    // tower again; the record holds plain numbers.
    Restart();
    return record;
  }
};

TEST_P(EverySpecial, ChangesWhatItsTowerDoes) {
  const std::string special = "TowerSp_" + GetParam().special;
  // Has to come before `Build`, which clears this very list.
  EXPECT_EQ(std::ranges::count(ConfigOf(GetParam().tower).PTag, special), 1) << "the tower cannot draw it";
  const Record without = Watch(Build(GetParam().tower));
  Tower& tower = Build(GetParam().tower);
  // Added directly and not drawn, so it is the one difference between the two runs.
  tower.AddSpecialPowerd(special);
  const Record with = Watch(tower);

  const auto show = [](const Record& r) {
    return testing::PrintToString(
        std::tuple(r.near, r.beside, r.beyond, r.hits, r.hardest, r.framesFrozen, r.framesShocked, r.range));
  };
  EXPECT_TRUE(GetParam().shows(with, without)) << show(with) << " against " << show(without);
}

// In each comparison `a` is the tower with the special and `b` the one without. Where `a.near` is
// divided by `a.hits`, the test before it has shown `a.hits` to be above zero. Cases with a longer
// time give their effect more chances to appear.
const SpecialCase kSpecials[] = {
    {"ChargeShoot", "Tower_laser", [](auto& a, auto& b) { return a.hardest > b.hardest && a.hits < b.hits; }},
    {"FaserShoot", "Tower_laser", [](auto& a, auto& b) { return a.hits > b.hits && a.near / a.hits < b.hardest; }},
    {"PowerShoot", "Tower_laser", [](auto& a, auto& b) { return a.hardest > b.hardest && a.hits < b.hits; }},
    {"WideShoot", "Tower_laser", [](auto& a, auto& b) { return a.range > b.range && a.hits < b.hits; }},
    {"PerciShoot", "Tower_laser", [](auto& a, auto& b) { return a.range < b.range && a.hardest > b.hardest; }},
    {"MultShoot", "Tower_fire", [](auto& a, auto& b) { return a.hits > b.hits && a.hardest < b.hardest; }},
    {"ConcentShoot", "Tower_laser", [](auto& a, auto& b) { return a.beside == 0 && a.near >= 2 * b.near; }},
    {"DoubleShoot", "Tower_laserTank", [](auto& a, auto& b) { return a.hits > b.hits && a.hardest < b.hardest; }, 40},
    {"RotateLaserShoot", "Tower_laser", [](auto& a, auto& b) { return a.hardest > 2 * b.hardest; }},
    {"SuperLaserShoot", "Tower_laser", [](auto& a, auto& b) { return a.hardest > 10 * b.hardest; }, 25},
    {"LaserAtkOne", "Tower_laser", [](auto& a, auto& b) { return a.beside == 0 && b.beside > 0 && a.near > b.near; }},
    {"bTowerScattor", "Tower_bTower", [](auto& a, auto& b) { return a.beside > b.beside; }},
    {"ArrowElemental", "Tower_arrow", [](auto& a, auto& b) { return a.hardest >= 2 * b.hardest; }},
    {"frozenSpike", "Tower_frozen", [](auto& a, auto& b) { return a.near > 0 && b.near == 0; }},
    {"frozenPowered", "Tower_frozen", [](auto& a, auto& b) { return a.framesFrozen > b.framesFrozen; }, 90},
    {"fireBigFireBall", "Tower_fire", [](auto& a, auto& b) { return a.beyond > b.beyond; }},
    {"fireFireBallSpread", "Tower_fire", [](auto& a, auto& b) { return a.hits > b.hits + 4; }, 40},
    {"LightningPowered", "Tower_lightning", [](auto& a, auto& b) { return a.framesShocked > b.framesShocked; }, 120},
    {"LightningDouble", "Tower_lightning", [](auto& a, auto& b) { return a.hardest > 1.5f * b.hardest; }, 60},
    {"LTNanShiZi", "Tower_laserTank", [](auto& a, auto& b) { return a.beside > 0 && b.beside == 0; }},
};
INSTANTIATE_TEST_SUITE_P(Towers, EverySpecial, testing::ValuesIn(kSpecials),
                         [](const auto& info) { return info.param.special; });

TEST_F(TowerTest, ASaleLeavesNoBeamOrCircleAndWhatIsInFlightStillLands) {
  const auto drawn = [] {
    return std::ranges::count_if(Scene::Current().FindAll<Renderer>(), [](const Renderer* look) {
      return look->Running() && (look->node->name == Name("Linerender") || look->node->name == Name("TowerIndicator"));
    });
  };
  Rouge_Enemy& post = Dummy({-2, 3});
  // Taken with the post already standing, so its own renderers cannot upset the difference.
  const auto before = drawn();
  Build("Tower_laser");
  Wait(1);
  // A working laser tower adds two of these; after the sale both must be gone.
  ASSERT_EQ(drawn(), before + 2);
  Sell();
  Wait(3);
  EXPECT_EQ(drawn(), before);

  // The first arrow leaves at once, and the others 20 ms apart.
  Tower& tower = Build("Tower_arrow");
  // The laser has hurt the same post, so the arrows are measured from here.
  const int lost = Lost(post);
  // A whole interval in one step makes the tower fire now.
  tower.OnUpdate(tower.AtkInterval);
  // Sold by hand in the same frame, because the panel's slide would let the later arrows leave
  // first.
  Panel().TowerDics.Erase(&NodeAt("Plain"));
  tower.OnSell();
  Wait(2);
  // The volley adds up to about one attack: for an attack of 20, between 15 and 25. The first
  // arrow alone would fall short.
  EXPECT_NEAR(Lost(post) - lost, tower.Attack, tower.Attack / 4);
}

TEST_F(TowerTest, ATowerDrawsADifferentSpecialAtEachLevelAndKeepsOneShot) {
  // Built by clicks below and not with `Build`, which would clear these three.
  ConfigOf("Tower_stone").PTag = {"TowerSp_ConcentShoot", "TowerSp_PowerShoot", "TowerSp_WideShoot"};
  Open("Plain");
  Click("Catalogue/Tower_stone");
  Click("Catalogue/Build");
  Tower& tower = *Panel().TowerDics.At(0).second;
  // The tower starts at level 1, so the third call finds it at level 3 and must change nothing.
  for (int i = 0; i < 3; ++i) tower.OnLevelUp();

  std::set<std::string_view> names;
  for (const auto& special : tower.TowerSpecials()) names.insert(special->GetTowerSpName());
  // A set drops repeats, so three names mean three different specials.
  EXPECT_EQ(Count(names), 3);
  EXPECT_EQ(tower.Level, 3);
  EXPECT_EQ(tower.bulletCount, 1);
  EXPECT_EQ(tower.NextBullet, 1);
  // An unknown special is logged as an error and not added.
  EXPECT_NE(ErrorsOf([&] { tower.AddSpecialPowerd("TowerSp_Unknown"); }), "");
  EXPECT_EQ(Count(tower.TowerSpecials()), 3);
}

TEST_F(TowerTest, AConfigThatCouldNotWorkIsAContentError) {
  for (const auto& [field, value] : {std::pair{"MaxLevel", "4"}, {"minSpd", "0.3"}}) {
    // The bindings are captured as copies under their own names, as not every compiler lets a
    // lambda capture them directly.
    const std::string errors = ErrorsOf([&, field = field, value = value] {
      AddContent(Table::ScriptableObjects, Format("Bad{0}_sc:\n  base: Tower_cannon_sc\n  {0}: {1}", field, value));
      // The config is looked up inside the action, so an error counts whether it comes on adding
      // or on reading. It must name the field at fault.
      FindConfig<TowerScobj>(Format("Bad{0}_sc", field));
    });
    EXPECT_NE(errors.find(field), std::string::npos);
  }
}

}  // namespace
