/*
 * Runs a dash from key press to landing and refills its charges. UseDash takes a charge, forbids
 * other movement and raises immunity, then hands the node to a timed move whose end gives both
 * back. RechargeDash, called from OnFrame, refills one charge at a time and keeps the HUD
 * countdown current.
 */
#include "core/audio/audio_manager.h"
#include "core/geometry/timed_moves.h"
#include "core/pool/object_pool.h"
#include "core/sprite_animator.h"
#include "engine/base/format.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/ui_manager.h"
#include "player/character/after_image.h"
#include "player/character/ground.h"
#include "player/character/player.h"

namespace {

/// A dash goes as far as this many seconds of walking.
constexpr float kReachSeconds = 25.f / 33;
// Immunity that outlasts the landing.
constexpr int kSafeAfterDashMs = 300;

const PoolKey kSmoke("Partical/DashSmoke");
constexpr float kSmokeScale = 2;
constexpr Vec2 kSmokeBehind{-1, -0.1f};

const PoolKey kShadow = PoolKey::FromBundle("CharacterShadowObj");
constexpr Color kShadowColor = Color::Hex(0x800080, 0.8f);
constexpr float kShadowGapSeconds = 0.053f;
constexpr float kShadowSeconds = 0.5f;

}  // namespace

void Rouge_Player::UseDash(Vec2 dir, bool cost) {
  if (die || forbiddenMove() || (cost && currentDashCount <= 0)) return;
  if (cost) --currentDashCount;
  if (currentDashCount < MaxDashCount) ShowDashCharges(DashRecoverTime() - dashingTimer);
  // Forgets the last hit, so that a loss of health from another cause does not show its factor or
  // its block colour.
  block = false;
  DmgReduceRate.clear();
  PlaySfx(Sfx::Dash, RandomFloat(0.75f, 0.9f));
  ++forbiddenMoveCount;
  AddImmuneCount(kInvulnerable);
  // A dash sets regeneration back by its own length, but not below zero: 1.2 seconds of progress
  // become 0.7.
  lifeRecoverTimer = std::max(0.f, lifeRecoverTimer - DashTime);

  // Uses MoveSpeed() without moveSpeedBouns; at 6.6 the dash aims 5 units ahead. It is set before
  // DashStarted because listeners may read it.
  DashEndPoint = LandingPoint(Position(), dir * MoveSpeed() * kReachSeconds);
  spirate_Player->SetFlip(DashEndPoint.x < Position().x);
  PuffSmoke();
  eventManager.TriggerEvent(EntityEvents::DashStarted);

  const auto land = [this] {
    eventManager.TriggerEvent(EntityEvents::DashEnded);
    --forbiddenMoveCount;
    // Comes before the dash's own 100 is taken off, so the count goes to 200 and back to 100 with
    // no gap in between.
    MakeInvulnerable(kSafeAfterDashMs);
    AddImmuneCount(-kInvulnerable);
  };
  StaticFunc::DOGridMove(node, {this, &Rouge_Player::SpawnShadow}, DashEndPoint, DashTime, kShadowGapSeconds)
      .Then({this, land});
}

void Rouge_Player::RechargeDash(float deltaTime) {
  if (currentDashCount >= MaxDashCount) return;
  dashingTimer += deltaTime;
  if (dashingTimer < DashRecoverTime()) return ShowDashCharges(DashRecoverTime() - dashingTimer);
  // Subtracting keeps the surplus: with a wait of 2 seconds, 2.02 leaves 0.02 toward the next
  // charge.
  dashingTimer -= DashRecoverTime();
  ++currentDashCount;
  ShowDashCharges(std::nullopt);
}

void Rouge_Player::ShowDashCharges(std::optional<float> secondsLeft) const {
  const UIManager* hud = UIManager::Instance();
  if (!hud) return;
  // No value means no wait: the text goes blank and the fill drops to 0.
  const float left = std::max(0.f, secondsLeft.value_or(0));
  hud->DashCountText->Set(Format("X{0}", currentDashCount));
  hud->DashCDText->Set(secondsLeft ? F1(left) + "s" : "");
  hud->DashCDImg->fill = left / DashRecoverTime();
}

void Rouge_Player::PuffSmoke() const {
  auto* smoke = TakePooled<Spirate_player>(kSmoke);
  if (!smoke) return;
  const bool flipped = spirate_Player->Flip();
  smoke->SetFlip(flipped);
  // The offset is mirrored with the sprite, so the smoke lies behind it on either side. UseDash
  // sets the flip first for that reason.
  smoke->Active(Position() + kSmokeBehind * Vec2(flipped ? -1 : 1, 1), kSmokeScale * ActuallySize());
}

void Rouge_Player::SpawnShadow() {
  auto* shadow = TakePooled<CharacterShadow>(kShadow);
  if (!shadow) return;
  shadow->node->SetPosition(Position());
  shadow->node->SetScale(node->Scale());
  shadow->Init(spriteRenderer->GetSprite(), kShadowColor, kShadowColor.WithAlpha(0), kShadowSeconds,
               spirate_Player->Flip());
}
