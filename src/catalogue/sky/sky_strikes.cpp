/*
 * Four items strike from above, each with its own timing. Ice and icicles choose a spot at once
 * and look for victims only when they land; stars choose a victim as each one drops; bolts are
 * paced by a private timer inside the item's tick; beams are set up together and keep the item
 * busy while they last. Strikes that land later carry their spot and radius as copies, because the
 * call that chose them has ended by then.
 */
#include "combat/grid/grid_manager.h"
#include "combat/lasers/lasers.h"
#include "combat/projectiles/falling_projectile.h"
#include "core/sprite_animator.h"
#include "engine/base/ordered_map.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kIceRainParts("Item_iceRain", {"", "_hit", "_gaint"});

const PoolKey kBolt{"Partical/thunder/thunderAtkP1"};

/// Shards of ice fall at random round the player. At the top level every tenth shower brings a giant icicle.
class Item_iceRain_script final : public Rouge_Item {
  static constexpr int frozenRate = 50, kShowersPerIcicle = 10;
  static constexpr float kHeight = 15, kShardReach = 0.66f;

  void IntervalAction() override {
    for (int k = 0; k < item_proj; ++k) DropShard(Spot());
    // The count wraps to 0 on every tenth shower and runs at lower levels too, so the first icicle
    // may come less than ten showers after the top level is reached.
    atkCount = (atkCount + 1) % kShowersPerIcicle;
    if (atkCount == 0 && IsMaxLevel()) DropIcicle(Spot(), item_range / 2);
  }

  Vec2 Spot() const { return StaticFunc::GetRandomPos(UserPosition(), 0, item_range); }

  void DropShard(Vec2 spot) {
    // The shard starts 15 units from its spot, tilted 10 to 30 degrees off the vertical, and falls
    // for one second.
    const Vec2 start = spot + RotateAround(kUp, RandomFloat(-30, -10)) * kHeight;
    GetComponent<FallenProjectile>()->Init(start, spot, 1, {this, [=, this] { CheckEnermy(spot); }}, 1, 0);
  }

  void CheckEnermy(Vec2 spot) {
    // A shard hurts at most one enemy, the nearest within 0.66. The splash below plays even when
    // it hits nobody.
    if (Entity* enemy = NearestEnemy(spot, kShardReach)) {
      const DmgInfoPtr record = CreateDmg();
      // The freeze is rolled only after a hit that counts.
      if (Hit(enemy, record) && CheckDebuff(frozenRate)) ApplyFrozen(record);
    }
    GetComponent<Spirate_player>("_hit")->Play(spot, 1);
  }

  void DropIcicle(Vec2 spot, float radius) {
    const auto land = [=, this] { CheckEnermy2(spot, radius); };
    GetComponent<FallenProjectile>("_gaint")->Init(spot + kUp * kHeight, spot, 0.75f, {this, land}, radius, 0);
  }

  /// Where the giant icicle lands.
  void CheckEnermy2(Vec2 spot, float radius) {
    HitCircle(spot, radius, CreateDmg({.dmgBouns = 3, .dmgValue = 5, .knock = 2}), 50);
    GetComponent<Spirate_player>("_hit")->Play(spot, radius);
  }

  int atkCount = 0;
};
REGISTER_CLASS(Item_iceRain_script);

/// Calls stars down on enemies within reach.
class Item_starStuff_script final : public Rouge_Item {
  static constexpr int kStarGapMs = 20;
  static constexpr float kRangePerBlastRadius = 2.5f;

  void IntervalAction() override {
    UpdateStat();
    const Targets enemies = EnemiesInCircle(UserPosition(), item_range);
    // With nobody in reach it asks for another try in 0.2 seconds and throws nothing.
    if (enemies.empty()) return RetryAfter(0.2f);
    PlaySfx(Sfx::Throw, 0.8f);
    // The list is copied into the callback, and each star draws its target and reads that enemy's
    // position when it drops. A range of 5 gives a blast radius of 2.
    Volley(item_proj, kStarGapMs,
           [this, enemies] { DropStar(RandomOf(enemies)->Position(), item_range / kRangePerBlastRadius); });
  }
};
REGISTER_CLASS(Item_starStuff_script);

/// A burst of bolts on the nearest enemy, which waits for one to come within reach.
class Item_fallenThunder_script final : public Rouge_Item {
  static constexpr int eleticRate = 100, kMostBoltsOnOne = 5;
  static constexpr float kBoltGap = 0.1f;

  void IntervalAction() override {
    UpdateStat();
    // A positive count hands the tick over to the bolts. The usual tick resumes once all of them
    // have fallen, so a new burst cannot start inside an old one.
    counter = item_proj;
    boltTimer_ = kBoltGap;
    hitEnemies.clear();
  }

  void OnUpadate(float deltaTime) override {
    if (counter <= 0) return Rouge_Item::OnUpadate(deltaTime);
    if ((boltTimer_ -= deltaTime) > 0) return;
    // Adding the gap keeps the overshoot: a timer at 0.02 less a tick of 0.05 is -0.03, and the
    // next bolt is due in 0.07 seconds, not 0.1.
    boltTimer_ += kBoltGap;
    Thunder();
  }

  void Thunder() {
    const Entity* target = NearestEnemy(UserPosition(), item_range);
    // Both cases leave the counter alone, so no bolt is spent and the burst tries again a gap
    // later. An enemy that has taken its five bolts blocks the burst while it stays the nearest.
    if (!target || ++hitEnemies[target] > kMostBoltsOnOne) return;
    const Vec2 spot = target->Position();
    PlaySfx(Sfx::Thunder, 0.75f);
    PlayEffect(kBolt, spot, 0.5f);
    // Electric enemies take the stronger record. Both are made up front, since one blast can catch
    // both sorts.
    const DmgInfoPtr normal = CreateDmg(), charged = CreateDmg({.dmgBouns = 0.5f});
    normal->dmg_hitpoint = charged->dmg_hitpoint = spot;
    const bool shocks = CheckDebuff(eleticRate);
    // A range of 5 gives a blast radius of 1.
    for (Entity* enemy : EnemiesInCircle(spot, item_range / 5)) {
      const DmgInfoPtr& record = enemy->IsElectric() ? charged : normal;
      if (Hit(enemy, record) && shocks) ApplyShoked(record);
    }
    --counter;
  }

  /// The bolts left in this burst.
  int counter = 0;
  float boltTimer_ = 0;
  OrderedMap<const Entity*, int> hitEnemies;
};
REGISTER_CLASS(Item_fallenThunder_script);

/// Beams from the sky sweep in a circle round an enemy.
class Item_fallenLaser_script final : public Rouge_Item {
  static constexpr float kHitSeconds = 0.2f, kDegreesPerSecond = 180;

  void IntervalAction() override {
    if (item_proj <= 0) return;
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    const float height = GridCtrl::Instance()->MapHeight();
    // The centre is fixed here for the whole sweep, one map height above the enemy, or above the
    // player if none is in range. A beam of that same length then reaches down to the spot.
    const Vec2 above = (enemy ? enemy->Position() : UserPosition()) + kUp * height;
    const float seconds = 3 + 0.25f * item_levelup();
    // Busy for as long as the beams last: an item_levelup() of 4 gives 3 + 0.25 * 4 = 4 seconds,
    // or 4000 ms.
    BusyFor(Cut(seconds * 1000));
    for (int k = 0; k < item_proj; ++k) {
      // The beams share the circle evenly: three stand at 0, 120 and 240 degrees.
      const float angle = 360.f / item_proj * k;
      const DmgInfoPtr record = NewDmgInfo(item_baseDmg, false, 0, DamageType::Special, this, 1, 1, true, 1);
      auto* laser = TakePooled<ContinuousLaser>(kContinuousLaser);
      laser->Init({.start = above + StaticFunc::GetDir(angle) * 2.f,
                   .direction = kDown,
                   .length = height,
                   .dmg = record,
                   .seconds = seconds},
                  kHitSeconds);
      laser->SetLunar();
      laser->actualLenth = item_range;
      // At 180 degrees a second, three seconds make one and a half turns.
      laser->SetRotateAroundPoint(above, angle, kDegreesPerSecond, item_range / 2);
    }
  }
};
REGISTER_CLASS(Item_fallenLaser_script);

}  // namespace
