/*
 * An attack lists the enemies within five orb sizes once and sends item_proj orbs, each at its own
 * random pick, so several may go for the same enemy. With nobody in reach they leave in random
 * directions. The stats are refreshed after the orbs are sent, so a change takes effect from the
 * next attack.
 */
#include "combat/projectiles/ball_projectiles.h"
#include "items/item/item_script.h"

namespace {

/// Sends slow, spiralling orbs at random enemies.
class Item_thunderBall_script final : public Rouge_Item {
  static constexpr int kShockRate = 50;
  /// In orb sizes.
  static constexpr float kReach = 5;
  static constexpr float kSpeed = 1.5f;
  static constexpr float kFlightSeconds = 6;
  static constexpr float kDegreesPerSecond = 360;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    // The first attack fires before its own refresh and relies on this one.
    UpdateStat();
  }

  void IntervalAction() override {
    const Targets enemies = EnemiesInCircle(UserPosition(), kReach * item_range);
    for (int k = 0; k < item_proj; ++k) {
      Send(enemies.empty() ? StaticFunc::GetRandomDir() : AimAt(UserPosition(), RandomOf(enemies)));
    }
    PlaySfx(Sfx::Thunder, 0.5f);
    UpdateStat();
  }

  void Send(Vec2 aim) {
    // Whether an orb shocks is rolled once, at its launch. At speed 1.5 for 6 seconds it covers 9
    // units.
    TakePooledAs<Proj_ThunderBall, Projectile>(orb_)->Init({.start = UserPosition() + aim,
                                                            .direction = aim,
                                                            .dmg = CreateDmg(),
                                                            .speed = kSpeed,
                                                            .seconds = kFlightSeconds,
                                                            .scale = item_range,
                                                            .rotateSpd = kDegreesPerSecond,
                                                            .ApplyBuff = CheckDebuff(kShockRate)});
  }

  const PoolKey orb_{"CustomProj/Item_thunderBall"};
};

}  // namespace

REGISTER_CLASS(Item_thunderBall_script);
