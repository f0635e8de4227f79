/*
 * Each cast starts item_proj fireballs side by side and points them all at one spot ahead. At the
 * top level it also counts casts, and the tenth schedules a volley of meteors, each of which picks
 * its own landing spot and deals its damage from a callback when it lands. The balls carry their
 * damage from the start, while a meteor's damage is made only at the landing.
 */
#include "combat/projectiles/ball_projectiles.h"
#include "combat/projectiles/falling_projectile.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kFireBallParts("Item_fireBall", {"", "1", "Hit"});

/// Hurls a row of fireballs that converge. At the top level every tenth cast also calls down a meteor shower.
class Item_fireBall_script final : public Rouge_Item {
  static constexpr int kBurnRate = 150;
  static constexpr float kSpeed = 10;
  static constexpr float kFlightSeconds = 3;
  // In ball radii.
  static constexpr float kReach = 3;
  static constexpr float kRowSpacing = 1.25f;
  static constexpr float kFocusDistance = 5;

  static constexpr int kCastsPerShower = 10;
  static constexpr int kMeteors = 32;
  static constexpr int kFirstMeteorMs = 100;
  static constexpr int kMeteorGapMs = 75;
  static constexpr float kShowerRadius = 3;
  static constexpr float kFallHeight = 10;
  static constexpr float kFallSeconds = 2;
  static constexpr float kMeteorDamage = 0.5f;
  static constexpr int kMeteorTargets = 50;
  static constexpr float kDrawnPointingLeft = 180;

  void IntervalAction() override {
    UpdateStat();
    PlaySfx(Sfx::FireBall, 0.5f);
    const Vec2 aim = AutoDir(UserPosition(), kReach * item_range);
    for (int k = 0; k < item_proj; ++k) Hurl(aim, k);

    // The count moves only at the top level, because the level test comes first. The first shower
    // therefore falls on the tenth cast after that level is reached.
    if (IsMaxLevel() && ++sumAtk == kCastsPerShower) {
      sumAtk = 0;
      // Centre and radius are copied at the cast, so the whole shower falls round that place even
      // if the player walks on or the range changes meanwhile.
      const auto drop = [this, center = UserPosition(), radius = item_range] { DropMeteor(center, radius); };
      Volley(kMeteors, kMeteorGapMs, drop, kFirstMeteorMs);
    }
  }

  void Hurl(Vec2 aim, int lane) {
    const Vec2 start = StaticFunc::GetParallelPos(UserPosition() + aim, aim, lane, item_proj, kRowSpacing * item_range);
    // The lanes start one aim ahead of the player and meet here. With a range of 1 they lie 1.25
    // apart and converge 5 from the player.
    const Vec2 focus = UserPosition() + aim * kFocusDistance * item_range;
    GetComponent<Proj_FireBall>()->Init({.start = start,
                                         .direction = Normalized(focus - start),
                                         .dmg = CreateDmg(),
                                         .speed = kSpeed,
                                         .seconds = kFlightSeconds,
                                         .radius = item_range,
                                         .ApplyBuff = CheckDebuff(kBurnRate),
                                         .hitEffect = PartKey("Hit")});
  }

  void DropMeteor(Vec2 center, float radius) {
    const Vec2 target = StaticFunc::GetRandomPos(center, 0, kShowerRadius);
    const Vec2 start = target + Vec2(RandomFloat(3, 6), kFallHeight);
    const auto land = [this, target, radius] { Land(target, radius); };
    GetComponent<FallenProjectile>("1")->Init(start, target, kFallSeconds, {this, land}, 2 * radius,
                                              kDrawnPointingLeft);
  }

  void Land(Vec2 target, float radius) {
    PlayEffect(PartKey("Hit"), target, 1, radius);
    // One roll serves the whole blast, so either every enemy it hits burns or none does.
    const bool burns = CheckDebuff(kBurnRate);
    for (Entity* enemy : EnemiesInCircle(target, kReach * radius, kMeteorTargets)) {
      // Each enemy gets a fresh record, scaled to half damage.
      const DmgInfoPtr record = Scaled(CreateDmg(), kMeteorDamage);
      record->dmg_hitpoint = target;
      if (Hit(enemy, record) && burns) ApplyBurning(record);
    }
  }

  int sumAtk = 0;
};

}  // namespace

REGISTER_CLASS(Item_fireBall_script);
