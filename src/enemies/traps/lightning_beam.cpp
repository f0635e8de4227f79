/*
 * Waits out a cool-down, plays the attack animation and shocks whatever lies on the beam during
 * its live frames. `isCD` is true while the timer runs; `OnFrame` clears it to start a crackle,
 * and `Shock` sets it again. This is a plain `Component` that borrows the damage helpers of
 * `Trap`, so it has no arming delay.
 */
#include <array>

#include "core/geometry/static_func.h"
#include "core/sprite_animator.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/scene/clock.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

/// A beam that crackles every few seconds. It lies along the node's y axis, and is as long as the node's x scale.
class Trap_lightning final : public Component {
 public:
  void OnEnable() override {
    timer = kCooldown;
    isCD = true;
  }

  void OnFrame() override {
    if (!isCD || (timer -= Clock::Delta()) > 0) return;
    isCD = false;
    Spirate_player& animator = *node->Get<Spirate_player>();
    animator.ChangeTag(SpriteType::Attack);
    // `Shock` is hooked to frames 1 to 7, so whoever stays on the beam can be hit several times in
    // one crackle.
    for (int frame = 1; frame <= kLastLiveFrame; ++frame) animator.AddFrameEvent(frame, {this, &Trap_lightning::Shock});
  }

 private:
  static constexpr float kCooldown = 3;
  /// Trap power that takes the cool-down below the first drops it to the second.
  static constexpr float kOverloadBelow = 1.5f, kOverloadCooldown = 0.2f;
  static constexpr int kLastLiveFrame = 7;
  static constexpr int kBaseDamage = 2;
  static constexpr float kSecondsPerDamage = 60;
  static constexpr int kElectricSteps = 300;

  void Shock() {
    const float length = node->Scale().x;
    // The node is the middle of the beam: at length 4 the ray starts 2 below it and runs 4
    // upwards.
    const Vec2 start = node->Position() - node->Up() * (length / 2);
    const int damage = Trap::DamageNow(kBaseDamage, kSecondsPerDamage);
    if (StaticFunc::IsPlayerInRayHit(start, node->Up(), length)) {
      GameMgr::Instance().player->OnHit(Trap::NewHit(damage, 0));
    }
    std::array<RayHit, Trap::kMostTargets> buffer;
    for (const RayHit& found : StaticFunc::GetEnemiesAroundPoint(start, node->Up(), length, buffer)) {
      IHitReciver* enemy = EnemyCtrl::GetHitReciver(found.collider);
      // The buff is added only when `OnHit` returns true.
      if (enemy && enemy->OnHit(Trap::NewHit(Trap::kEnemyFactor * damage, 0))) {
        enemy->AddBuff(nullptr, BuffId::Buff_Electric, kElectricSteps, 1);
      }
    }
    // Trap power 1 gives 3 seconds, 2 gives 2, and 2.5 gives 1.5, which still stands; at 2.6 the
    // 1.4 is too low and becomes 0.2.
    const float cooldown = kCooldown - (EnemyCtrl::Instance()->TrapPower() - 1);
    timer = cooldown < kOverloadBelow ? kOverloadCooldown : cooldown;
    isCD = true;
  }

  float timer = 0;
  bool isCD = true;
};
REGISTER_CLASS(Trap_lightning);

}  // namespace
