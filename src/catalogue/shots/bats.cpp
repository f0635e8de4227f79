/*
 * Each attack refreshes the stats, lists the enemies in range once, and releases item_proj
 * projectiles: homing ones at random members of that list, or wandering ones when it is empty.
 * Both kinds go out through Release and so share speed, scale, piercing and lifetime, but only the
 * homing kind carries the healing callback. A counter kept across attacks decides when the top
 * level adds a damaging cloud.
 */
#include "combat/areas/area.h"
#include "combat/projectiles/projectile.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"
#include "player/character/player.h"

namespace {

const ItemParts kBatsParts("Item_bats", {"_proj", "Cloud"});

/// Releases bats that chase enemies and may heal their owner. At the top level every eighth call leaves a cloud.
class Item_bats_script final : public Rouge_Item {
  static constexpr int kFirstHealChance = 6;
  static constexpr float kFirstSpeed = 3;
  static constexpr float kSpeedPerLevel = 0.25f;
  static constexpr float kBatScale = 2;
  static constexpr float kFlightSeconds = 3;

  static constexpr int kCallsPerCloud = 8;
  static constexpr float kCloudDamageBonus = 0.25f;
  static constexpr float kCloudSeconds = 3;
  static constexpr float kCloudTickSeconds = 0.1f;
  static constexpr float kCloudGrowthWithRange = 0.25f;
  static constexpr float kCloudScalePerRange = 0.5f;

  void IntervalAction() override {
    UpdateStat();
    const Targets enemies = EnemiesInCircle(UserPosition(), item_range);
    for (int k = 0; k < item_proj; ++k) enemies.empty() ? Wander() : Chase(RandomOf(enemies));

    // The count runs 0 to 7 at lower levels too. From 0 it reaches 7 on the seventh attack and
    // then on every eighth, so a bat item that has just reached the top may leave its first cloud
    // sooner than eight attacks later.
    atkCount = (atkCount + 1) % kCallsPerCloud;
    if (IsMaxLevel() && atkCount == kCallsPerCloud - 1) LeaveCloud();
  }

  void Chase(Entity* enemy) {
    Projectile* bat = GetComponent<Projectile>("_proj");
    bat->targetTrans = enemy->node;
    bat->OnHitAction.Add({this, [this](const DmgInfoPtr&) { Feed(); }});
    Release(bat, ShotPath::follow);
  }

  void Feed() {
    if (CheckBool(kFirstHealChance + item_levelup())) player->HealHp(1, this);
  }

  void Wander() {
    Projectile* bat = GetComponent<Projectile>("_proj");
    // A quarter turn from MoveDir(), which Release passes as the direction of flight.
    bat->BaseDir = RotateAround(MoveDir(), 90);
    Release(bat, ShotPath::sin);
  }

  void Release(Projectile* bat, ShotPath path) {
    bat->Proj_Self_Rotate = true;  // keeps it upright
    bat->InitProj(Flight{.start = UserPosition(),
                         .direction = MoveDir(),
                         .dmg = CreateDmg(),
                         .path = path,
                         .scale = kBatScale,
                         .pierce = item_precing,
                         .seconds = kFlightSeconds,
                         .speed = kFirstSpeed + kSpeedPerLevel * item_levelup()});
  }

  void LeaveCloud() {
    // The radius grows by a quarter of the player's attack range: a range of 2 gives 1 + 0.25 * 2
    // = 1.5.
    OpenArea(PartKey("Cloud"), UserPosition(),
             {.area_creater = this,
              .area_range = 1 + kCloudGrowthWithRange * user->AttackRange(),
              .area_perScaleRange = kCloudScalePerRange,
              .area_duration = kCloudSeconds,
              .area_dmg_info = CreateDmg({.dmgBouns = kCloudDamageBonus}),
              .area_dmg_interval = kCloudTickSeconds});
  }

  int atkCount = 0;
};

}  // namespace

REGISTER_CLASS(Item_bats_script);
