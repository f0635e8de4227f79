/*
 * Runs two kinds of pooled beam that strike enemies along a line. Open stores the beam, resets the
 * timer and subscribes to updates; OnUpdate then derives width and strikes from the timer until
 * Die, which goes through Close so that it takes effect once per shot. CustomLaser strikes once,
 * while ContinuousLaser strikes, pulses and finally fades. Both restore the damage record after
 * each enemy hit, so that the next one starts from the saved values.
 */
#include "combat/lasers/lasers.h"

#include "combat/feedback/particles.h"
#include "combat/model/entity.h"
#include "combat/model/saved_hit.h"
#include "core/audio/audio_manager.h"
#include "core/geometry/static_func.h"
#include "enemies/manager/enemy_manager.h"
#include "engine/assets/fields.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "items/item/targets.h"

namespace {

const Name kUpdateTag = "CustomLaser";
const PoolKey kHitEffect{"Partical/Laser/LaserHit"};

constexpr float kHitEffectSeconds = 0.5f;
constexpr int kMostTargets = 100;

/// The share of a one-shot beam's time that it takes to open, and again to close.
constexpr float kOpeningShare = 0.4f;
constexpr float kOneShotVolume = 0.5f;
/// The share by which each point of emission widens the halo.
constexpr float kGlowPerEmission = 0.03f;

constexpr float kShortestHold = 0.3f;
constexpr float kShortestInterval = 0.1f;
/// A held beam narrows to this share of its width in each pulse.
constexpr float kPulseNarrowing = 2.f / 3;

void Tint(const Node* flare, Color color) {
  if (auto* picture = flare ? flare->Get<SpriteRenderer>() : nullptr) picture->color = color;
}

}  // namespace

void Laser::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(IceColor, FireColor, ThunderColor, NormalColor, LunarColor, startFlare, endFlare);
}

LineRenderer& Laser::Line() const { return *node->GetOrAdd<LineRenderer>(); }

// Gives the line its own colours again, for the sake of the flares, which take their tint from the
// same call.
void Laser::OnCreate() { SetLineRenderColor(Line().startColor, Line().endColor); }

void Laser::SetLineRenderColor(Color start, Color end) {
  Line().startColor = start;
  Line().endColor = end;
  Tint(startFlare, start);
  Tint(endFlare, end);
}

void Laser::Open(const Beam& beam, float volume) {
  // A laser that is part of a weapon is only created by being shown.
  node->SetActive(true);
  beam_ = beam;
  actualLenth = beam.length;
  timer = 0;
  Place(beam.start);
  SetWidth(0);
  PlaySfx(Sfx::Laser, volume);
  // A laser opened again while live is already subscribed, so it only restarts with the new beam.
  if (!std::exchange(live_, true)) StartUpdating(kUpdateTag, this);
}

bool Laser::Close() {
  if (!std::exchange(live_, false)) return false;
  StopUpdating(kUpdateTag, this);
  OnApplyDmgAction.Clear();
  return true;
}

void Laser::Place(Vec2 start) {
  beam_.start = start;
  Line().SetPoint(0, start);
  Line().SetPoint(1, End());
}

void Laser::SetWidth(float width) {
  Line().SetWidth(width);
  for (const auto& [flare, position] : {std::pair{startFlare, beam_.start}, std::pair{endFlare, End()}}) {
    if (!flare) continue;
    flare->SetPosition(position);
    // Divides by the node's own scale, which its child flares inherit: a width of 0.5 under a
    // scale of 2 gives 0.25. The absolute value keeps a mirrored node from flipping them.
    flare->SetScale(Share(width, std::abs(node->WorldScale().x)));
  }
}

void Laser::SpawnHit(Vec2 position) { ParticalCreater::Play(kHitEffect, position, 1, kHitEffectSeconds, true); }

void CustomLaser::OnCreate() {
  Laser::OnCreate();
  // Kept once, so that each frame scales the original glow and not the result of the frame before.
  plainGlow_ = Line().Glow();
}

void CustomLaser::Init(const Beam& beam) {
  takeDmg = false;
  // Drops the last shot's emission, so SetMat has to be called after Init.
  SetMat(0, 0);
  Open(beam, kOneShotVolume);
}

void CustomLaser::SetMat(float min, float max) {
  leastEmission_ = min;
  mostEmission_ = max;
}

void CustomLaser::OnUpdate(float deltaTime) {
  timer += deltaTime;
  // Tested before the end of the beam, so even a single frame that outlasts the whole shot still
  // strikes.
  if (!takeDmg && timer > beam_.seconds / 2) TakeDamage();
  // The time to the nearer end of the shot, as a share of the opening time. With 0.5 seconds,
  // opening takes 0.2: at 0.1 the beam is half open, at 0.25 the share of 1.25 is cut to 1, and at
  // 0.4 it is half open again.
  const float openness = Clamp01(Share(std::min(timer, beam_.seconds - timer), kOpeningShare * beam_.seconds));
  SetWidth(beam_.width * openness);
  Line().SetGlow(plainGlow_ * (1 + kGlowPerEmission * Lerp(leastEmission_, mostEmission_, openness)));
  if (timer >= beam_.seconds) Die();
}

void CustomLaser::TakeDamage() {
  takeDmg = true;
  const SavedHit saved(beam_.dmg);
  for (Entity* enemy : EnemiesOnRay(beam_.start, beam_.direction, actualLenth, kMostTargets)) {
    Hit(enemy, saved.record);
    SpawnHit(enemy->Position());
    (saved.record->killTarget ? OnKillAction : OnHitAction)(saved.record);
    saved.Restore();
  }
  // Taken out before it runs, so it runs once, and actions added meanwhile go into a fresh signal.
  std::exchange(OnApplyDmgAction, {})();
}

void CustomLaser::Die() {
  if (!Close()) return;
  OnHitAction.Clear();
  OnKillAction.Clear();
  std::exchange(OnDisableAction, {})();
  // The action of a weapon that keeps its laser may have fired it again.
  if (!live_) ReturnToPool(this);
}

REGISTER_CLASS(CustomLaser);

void ContinuousLaser::Init(const Beam& beam, float atkInterval) {
  interval = std::max(kShortestInterval, atkInterval);
  // One second at an interval of 0.25 gives 4 strikes. An interval longer than the hold gives 0,
  // yet one strike still comes, since the count is compared only after striking.
  maxAtkCount = Cut(std::max(kShortestHold, beam.seconds) / interval);
  atkCounter = 0;
  ReadyToEnd = isScale = RotateAround = false;
  Open(beam, 1);
}

// Call it after Init, which turns the rotation off. The beam first moves to the circle at the next
// update.
void ContinuousLaser::SetRotateAroundPoint(Vec2 center, float startAngle, float spd, float axisRadius) {
  RotateAround = true;
  RotateAroundCenter = center;
  RotateAroundAngle = startAngle;
  RotateAroundSpd = spd;
  RotateAroundRadius = axisRadius;
}

void ContinuousLaser::OnUpdate(float deltaTime) {
  // After the last strike the beam fades over one interval, and no longer circles. The timer
  // starts from 0 here, since Pulse resets it before striking and the opening strike does not
  // advance it.
  if (ReadyToEnd) {
    SetWidth(Lerp(beam_.width, 0.f, timer / interval));
    if ((timer += deltaTime) >= interval) Die();
    return;
  }
  if (RotateAround) {
    RotateAroundAngle += RotateAroundSpd * deltaTime;
    Place(RotateAroundCenter + StaticFunc::GetDir(RotateAroundAngle) * RotateAroundRadius);
  }
  // The counter is 0 only until the first strike, so the lines below run once per shot.
  if (atkCounter > 0) return Pulse(deltaTime);
  SetWidth(Lerp(0.f, beam_.width, 2 * deltaTime / interval));
  TakeDamage();
}

void ContinuousLaser::Pulse(float deltaTime) {
  const float progress = timer / interval;
  // A width of 0.6 narrows to 0.4 over one interval and widens back over the next.
  SetWidth(beam_.width * Lerp(1.f, kPulseNarrowing, isScale ? 1 - progress : progress));
  if ((timer += deltaTime) < interval) return;
  timer = 0;
  isScale = !isScale;
  // The flag has just been flipped, so this strikes as a widening half ends, with the beam at its
  // widest.
  if (!isScale) TakeDamage();
}

void ContinuousLaser::TakeDamage() {
  const SavedHit saved(beam_.dmg);
  std::array<RayHit, kMostTargets> buffer;
  // Cast backwards from the far end: with a beam of 8 and an actualLenth of 3, only the last 3
  // units hurt.
  const RayHits hits = StaticFunc::GetEnemiesAroundPoint(End(), -beam_.direction, actualLenth, buffer);
  for (const RayHit& hit : hits) {
    const IHitReciver* receiver = EnemyCtrl::GetHitReciver(hit.collider);
    if (!receiver) continue;
    Hit(receiver->RecieverSource(), saved.record);
    if (!saved.record->killTarget) HitAction(saved.record);
    saved.Restore();
  }
  OnApplyDmgAction();
  // One effect for the whole strike, even if that last collider had no receiver.
  if (!hits.empty()) SpawnHit(hits.back().point);
  ReadyToEnd = ++atkCounter >= maxAtkCount;
}

void ContinuousLaser::Die() {
  if (!Close()) return;
  HitAction.Clear();
  // The action may take this very object from the pool.
  Signal<> ended = std::exchange(OnDisableAction, {});
  ReturnToPool(this);
  ended();
}

REGISTER_CLASS(ContinuousLaser);
