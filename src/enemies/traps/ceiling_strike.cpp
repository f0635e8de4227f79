/*
 * Alternates a warning and a strike on one countdown, with `warned_` telling which of them comes
 * next. `OnEnable` resets both and asks `Trap` to start the updates later, so the first wait does
 * not begin to run down until the trap is armed. `Warn` and `Strike` take their box from the same
 * `Size`, which keeps the marked floor and the struck floor alike.
 */
#include <array>

#include "core/geometry/static_func.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/assets/fields.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// A weight that drops on a box of floor, at a steady beat and a second after its warning.
class Trap_Ceiling final : public Trap {
 public:
  void Describe(Fields& fields) override {
    Trap::Describe(fields);
    FIELDS(delaySecends, CDTime);
  }

  void OnEnable() override {
    warned_ = false;
    timer = delaySecends;
    ArmAfter(kArmingMs);
  }

  void OnUpdate(float deltaTime) override {
    if ((timer -= deltaTime) > 0) return;
    warned_ = !warned_;
    // With the default `CDTime` of 6, a strike follows its warning by 1 second and the next
    // warning follows 6 seconds later, a beat of 7.
    timer = warned_ ? kWindUpSeconds : CDTime;
    warned_ ? Warn() : Strike();
  }

 private:
  static constexpr int kArmingMs = 5000;
  static constexpr Vec2 kSizePerScale{0.35f, 0.5f};
  static constexpr float kWarningSeconds = 0.7f;
  static constexpr float kWindUpSeconds = 1;
  static constexpr int kBaseDamage = 10;
  static constexpr float kSecondsPerDamage = 10;
  static constexpr float kKnockback = 2;

  Vec2 Size() const { return node->Scale() * kSizePerScale; }

  void Warn() const {
    node->Get<Spirate_player>()->ChangeTag(SpriteType::Skill_1_start);
    StaticFunc::SpawnRectIndicator(node->Position(), node->Up(), Size().x, Size().y, kWarningSeconds, false, 1);
  }

  void Strike() const {
    // 60 seconds into the run this is 60 / 10 + 10 = 16, and 32 for enemies.
    const int damage = DamageNow(kBaseDamage, kSecondsPerDamage);
    if (StaticFunc::GetPlayerInBoxCollider(node->Position(), Size())) {
      const DmgInfoPtr hit = NewHit(damage, kKnockback);
      hit->dmg_knockDir = node->Up();
      GameMgr::Instance().player->OnHit(hit);
    }
    std::array<Collider*, kMostTargets> buffer;
    for (const Collider* found : StaticFunc::GetBoxCollider(node->Position(), Size(), buffer)) {
      // Every collider gets a hit of its own, and one without a receiver is passed over.
      const DmgInfoPtr hit = NewHit(kEnemyFactor * damage, kKnockback);
      hit->dmg_hitpoint = node->Position();
      if (IHitReciver* enemy = EnemyCtrl::GetHitReciver(found)) enemy->OnHit(hit);
    }
  }

  /// The wait before its first warning, and between a strike and the next warning.
  float delaySecends = 0;
  float CDTime = 6;

  float timer = 0;
  bool warned_ = false;
};
REGISTER_CLASS(Trap_Ceiling);

}  // namespace
