/*
 * Takes coins from launch to payment. Launch keeps a coin on layer 0 and starts its steps; Land
 * moves it to the layer that the magnet searches. From then on SpinAndHome turns it and ages it or
 * flies it to the player, until Pay or Die ends it. Collect_Coin computes its hop step by step,
 * while LineCoin leaves its slide to a tween that ends in Land.
 */
#include "combat/pickups/coins.h"

#include "core/audio/audio_manager.h"
#include "core/geometry/layers.h"
#include "core/geometry/timed_moves.h"
#include "engine/render/sprite_renderer.h"
#include "game/hub/game_manager.h"

namespace {

constexpr float kSpinDegreesPerSecond = 180;
/// Edge on, a coin still shows this share of its width.
constexpr float kThickness = 0.2f;

/// The hop passes its end point a little before it stops.
constexpr float kCurveSeconds = 0.6f;
constexpr float kHopSeconds = 0.7f;

constexpr float kDroppedCoinSpeed = 8;
constexpr float kLineCoinSpeed = 10;

}  // namespace

void Coin::Launch() {
  Appear(0);
  active = false;
  SetSpin(0);
  StartStepping();
}

void Coin::Land() {
  active = true;
  node->SetLayer(Defult_Layer::Layer_Collections);
}

void Coin::SpinAndHome(float speed, float deltaTime) {
  SetSpin(spin_ + kSpinDegreesPerSecond * deltaTime);
  // Reached only after landing, so the time in the air does not count against Duration.
  HomeOrAge(speed, Duration, deltaTime);
}

void Coin::SetSpin(float degrees) {
  spin_ = degrees;
  auto* picture = node->Get<SpriteRenderer>();
  if (picture) {
    const float height = picture->Size().y;
    // The width comes from the height, which stays unchanged; scaling the previous width would
    // shrink the coin step by step. At 60 degrees it is half the height, at 90 the floor of 0.2
    // applies.
    picture->SetSize({height * std::max(kThickness, std::abs(std::cos(degrees * kDegToRad))), height});
  }
}

void Coin::Pay(int coins) {
  // A second touch in the same life pays nothing, since Die sets this flag.
  if (HasDie) return;
  GameMgr::Instance().ChangeTempCopper(coins);
  PlaySfx(Sfx::Coin, 0.5f);
  Die();
}

void Collect_Coin::OnEnable() {
  Launch();
  timer = 0;
  SetValue(std::max(1, Value()));
}

void Collect_Coin::OnUpdate(float deltaTime) {
  if (active) return SpinAndHome(kDroppedCoinSpeed, deltaTime);
  timer += deltaTime;
  node->SetPosition(StaticFunc::Bezier2(StartPos, CenterPos, EndPos, timer / kCurveSeconds));
  if (timer >= kHopSeconds) Land();
}

REGISTER_CLASS(Collect_Coin);

void LineCoin::Init(int level, Vec2 from, Vec2 to, float seconds, float lifetime) {
  Level = level;
  Duration = lifetime;
  node->SetPosition(from);
  Launch();
  TweenMove(node, to, seconds).Ease(Ease::InCubic).Then({this, &LineCoin::Land});
  node->SetActive(true);
}

void LineCoin::OnUpdate(float deltaTime) {
  if (active) SpinAndHome(kLineCoinSpeed, deltaTime);
}

void LineCoin::OnCollect() { Pay(Level == 0 ? 1 : Level == 1 ? 5 : 25); }

REGISTER_CLASS(LineCoin);
