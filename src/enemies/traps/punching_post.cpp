/*
 * Switches between watching for someone near and resting after a punch. `Watch` shows the
 * indicator, books `Punch` on a timer and starts the rest in the same step, so the wind-up runs
 * while `Opened` is already false and no second punch can be booked meanwhile. Both states share
 * `intevalTimer`, which counts up while watching and down while resting.
 */
#include <array>

#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// Punches everyone round it soon after anyone comes near, and then has to rest.
class Trap_Punch final : public Trap {
 public:
  void Describe(Fields& fields) override {
    Trap::Describe(fields);
    FIELDS(minValue, maxValue, minInterval, maxInterval);
  }

  void OnEnable() override {
    Opened = true;
    ArmAfter(kArmingMs);
  }

  void OnFixedUpdate(float deltaTime) override { Opened ? Watch(deltaTime) : Rest(deltaTime); }

 private:
  static constexpr int kArmingMs = 5000;
  static constexpr float kLookSeconds = 0.1f;
  static constexpr float kSightRadius = 1.5f;
  static constexpr int kWindUpMs = 600;
  static constexpr float kRadius = 2;
  /// Of the circle's area, which gives the player a little grace at its rim.
  static constexpr float kPlayerShare = 0.85f;
  static constexpr int kBaseDamage = 10;
  static constexpr float kSecondsPerDamage = 6;
  static constexpr float kKnockbackPerPower = 1.5f;
  static constexpr float kEnemyKnockback = 3;

  void Watch(float deltaTime) {
    constexpr float kWindUpSeconds = kWindUpMs / 1000.f;
    if ((intevalTimer += deltaTime) < kLookSeconds) return;
    intevalTimer = 0;
    const Vec2 post = node->Position();
    if (!StaticFunc::PlayerIsInRange(post, kSightRadius) && !StaticFunc::GetEnemyAroundPoint(post, kSightRadius))
      return;
    StaticFunc::SpawnCircleIndicator(post, kWindUpSeconds, kRadius, 1);
    Opened = false;
    // The wind-up is added because the rest starts before the punch: a draw of 5.4 gives 6
    // seconds, with the punch at 0.6 and 5.4 left after it.
    intevalTimer = RandomFloat(minInterval, maxInterval) + kWindUpSeconds;
    After(kWindUpMs, {this, &Trap_Punch::Punch});
  }

  void Rest(float deltaTime) {
    if ((intevalTimer -= deltaTime) > 0) return;
    node->Get<Spirate_player>()->ChangeTag(SpriteType::Idle);
    Opened = true;
  }

  void Punch() {
    node->Get<Spirate_player>()->ChangeTag(SpriteType::Run);
    const Vec2 post = node->Position();
    const int damage = DamageNow(kBaseDamage, kSecondsPerDamage);
    // Trap power 1 adds nothing; power 2 adds 1.5, which makes the default bounds 3 and 4.5.
    const float knockback =
        RandomFloat(minValue, maxValue) + (EnemyCtrl::Instance()->TrapPower() - 1) * kKnockbackPerPower;
    // The share is of the area, so the radius shrinks by its square root: 2 becomes about 1.84.
    if (StaticFunc::PlayerIsInRange(post, kRadius * std::sqrt(kPlayerShare))) {
      const DmgInfoPtr hit = NewHit(damage, knockback);
      hit->dmg_hitpoint = post;
      GameMgr::Instance().player->OnHit(hit);
    }
    std::array<Collider*, kMostTargets> buffer;
    for (const Collider* found : StaticFunc::GetEnemiesAroundPoint(post, kRadius, buffer)) {
      IHitReciver* enemy = EnemyCtrl::GetHitReciver(found);
      // Flying enemies are left alone here, though one may still have set the post off if
      // `GetEnemyAroundPoint` finds it.
      if (enemy && !enemy->IsFlyingMob()) PunchEnemy(*enemy, kEnemyFactor * damage);
    }
  }

  void PunchEnemy(IHitReciver& enemy, int damage) const {
    // An enemy that the blow would finish takes no hit; it is sent off by `OutScreen`, directly
    // away from the post.
    if (damage >= enemy.Hp()) {
      return enemy.RecieverSource()->OutScreen(Normalized(enemy.Position() - node->Position()), nullptr);
    }
    // Enemies are pushed by a fixed 3, which neither the random bounds nor trap power changes.
    const DmgInfoPtr hit = NewDmgInfo(damage, false, kEnemyKnockback, DamageType::Special, nullptr, false, 0);
    hit->dmg_hitpoint = node->Position();
    enemy.OnHit(hit);
  }

  /// The bounds of the player's knock-back, and of the rest in seconds.
  float minValue = 1.5f, maxValue = 3;
  float minInterval = 5, maxInterval = 6;

  /// Watching, not resting.
  bool Opened = true;
  float intevalTimer = 0;
};
REGISTER_CLASS(Trap_Punch);

}  // namespace
