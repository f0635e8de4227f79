/*
 * Runs a charge meter in fixed steps of game time. OnFrame collects the time and calls Charge
 * while the player is in the circle, or Drain otherwise. The same timer measures the charge and
 * then the wait between pulses, and active tells which of the two it is. Show turns both into the
 * size of the ring and the disc, and Pulse heals and strikes.
 */
#include <array>

#include "combat/feedback/indicators.h"
#include "core/geometry/static_func.h"
#include "core/pool/object_pool.h"
#include "core/scene/map_needs.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

const MapNeeds kMapNeeds("the shrine", {"EnemyCtrl"});

const PoolKey kPulseEffect = ObjectPool::Impact("shieldImpact");

/// The shrine. It charges while the player stays near, and then pulses: each pulse heals the player and blasts enemies.
class GodnessStone final : public Component {
 public:
  void OnEnable() override {
    active = true;
    center_ = node->Position() + kUp;
    // Made once and kept, so enabling the shrine again reuses the same ring.
    if (!indicator) indicator = StaticFunc::SpawnCircleIndicator(center_, kPermanent, kRadius, kGoldRing);
    Show(0, 0);
    if (Node* hidden = node->Child(1)) hidden->SetActive(false);
  }

  void OnFrame() override {
    // The order matters: no time is collected while the game stands still or there is no player.
    // The player test also covers the dereference in Pulse.
    if (Clock::Scale() <= 0 || !GameMgr::Instance().player || (owed_ += Clock::Delta()) < kStep) return;
    // One step is taken per frame at most, and the remainder stays owed.
    owed_ -= kStep;
    if (StaticFunc::PlayerIsInRange(center_, kRadius)) {
      Charge();
    } else {
      Drain();
    }
  }

 private:
  static constexpr float kRadius = 4;
  static constexpr float kStep = 0.02f;
  /// To charge, and between pulses.
  static constexpr float kSeconds = 2;
  static constexpr float kHealShare = 0.03f;
  static constexpr float kDamageShare = 0.25f;
  static constexpr float kPermanent = -1;
  static constexpr int kGoldRing = 2;

  void Charge() {
    timer += kStep;
    if (timer >= kSeconds) {
      // Subtracting rather than zeroing keeps the overshoot, so the period stays at 2 seconds.
      timer -= kSeconds;
      // The exchange yields the old state, so the first full charge only switches to pulsing. From
      // an empty timer, the first pulse comes after 2 + 2 = 4 seconds.
      if (std::exchange(active, true)) Pulse();
    }
    Show(active ? 1 : timer / kSeconds, active ? timer / kSeconds : 0);
  }

  void Drain() {
    if (timer <= 0 && !active) return;
    // Leaving ends the pulsing at once, but the timer runs down gradually: from 1.5, half a second
    // away leaves 1, a ring at half size.
    active = false;
    timer = std::max(0.f, timer - kStep);
    Show(timer / kSeconds, 0);
  }

  /// Both are shares of the full size.
  void Show(float ring, float disc) {
    if (!indicator) return;
    indicator->node->SetScale(ring * 2 * kRadius);
    indicator->image->node->SetScale(disc);
  }

  void Pulse() {
    Rouge_Player& player = *GameMgr::Instance().player;
    // At a maximum health of 20 the share is 0.6, so the floor guarantees 1 point.
    player.HealHp(std::max(1, Cut(player.MaxHp() * kHealShare)), nullptr);
    ObjectPool::Instance().CreateImpactaArtical(center_, kRadius, 0.5f, kPulseEffect, true);

    const float power = EnemyCtrl::Instance()->TrapPower();
    const int damage = Cut(player.MaxHp() * kDamageShare * power);
    const float knockback = (player.KncokBack / 2 + 1) * power;
    std::array<Collider*, 50> buffer;
    EnemyCtrl::CheckEnemiesRangeHit(center_, kRadius, buffer,
                                    NewDmgInfo(damage, false, knockback, DamageType::Special, nullptr, 0, 0, true, 1));
  }

  circleIndicator* indicator = nullptr;
  Vec2 center_ = kZero;
  /// Pulsing, rather than charging or draining.
  bool active = false;
  float timer = 0;
  float owed_ = 0;
};
REGISTER_CLASS(GodnessStone);

}  // namespace
