/*
 * Takes a pooled shot through waiting, flight and return. `Wait` shows it spinning, `TakeOff`
 * starts the flight, and `Die` ends it after its time, at a barrier or on a hit. `flying_` and
 * `waiting_` keep the shot registered for updates just once across both states. `LineEprojInfo`
 * takes a shot from the pool when it is built, collects the settings, and writes the flight values
 * in `Shoot`, at once or after a delay.
 */
#include "enemies/projectiles/enemy_projectile.h"

#include "combat/grid/grid.h"
#include "combat/grid/grid_manager.h"
#include "core/geometry/layers.h"
#include "core/geometry/static_func.h"
#include "core/loop/timers.h"
#include "engine/assets/fields.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

REGISTER_CLASS(Eproj);

namespace {

const Name kUpdateTag = "Eproj";
const Name kBarrier = "Barrier";

void ClearTraces(const Node& part) {
  if (auto* trail = part.Get<TrailRenderer>()) trail->Clear();
  if (auto* particles = part.Get<ParticleSystem>()) particles->Clear();
}

}  // namespace

void Eproj::Describe(Fields& fields) {
  Entity::Describe(fields);
  FIELDS(EProj_MoveType, EProj_ImgOffAngle, EProj_Duration, BloackedByBarrier, eproj_moveDir, spd);
}

void Eproj::SetPenetration(const Penetration& penetration) {
  IgnoreAvoid = penetration.avoid;
  IgnoreBlock = penetration.block;
  IgnoreImmuneRate = penetration.immuneRate;
  IgnoreArmorRate = penetration.armorRate;
}

void Eproj::TakeOff(bool clearTraces) {
  timer = 0;
  // A shot already in flight only has its timer restarted; going on would register it for updates
  // twice.
  if (std::exchange(flying_, true)) return;
  // Done before the shot is shown, or a trail could stretch from the end of the last flight to the
  // new start.
  if (clearTraces) {
    ClearTraces(*node);
    for (const Node* child : node->Children()) ClearTraces(*child);
  }
  node->SetActive(true);
  // A waiting shot is already being stepped, so it only loses its flag here.
  if (!std::exchange(waiting_, false)) StartUpdating(kUpdateTag, this);
}

void Eproj::Wait(float spin) {
  selfRotatSpd = spin;
  node->SetActive(true);
  if (flying_ || std::exchange(waiting_, true)) return;
  StartUpdating(kUpdateTag, this);
}

void Eproj::OnUpdate(float deltaTime) {
  if (selfRotatSpd > 0) node->Rotate(selfRotatSpd * deltaTime);
  // While waiting, the shot neither moves nor uses up its flight time.
  if (waiting_) return;
  node->Move(eproj_moveDir * (deltaTime * spd));
  timer += deltaTime;
  if (timer >= EProj_Duration) Die();
}

void Eproj::OnFixedUpdate(float) {
  const Grid* cell = BloackedByBarrier ? GridCtrl::Instance()->GetGrid(Position()) : nullptr;
  // A shot that waits on a barrier stays, as `Die` ignores it until it flies.
  if (cell && cell->tag == kBarrier) Die();
}

bool Eproj::OnHit(const DmgInfoPtr&) {
  Die();
  return true;
}

void Eproj::Die() {
  // The flag falls before the actions run, so an action that calls `Die` again returns here.
  if (!std::exchange(flying_, false)) return;
  // The list is emptied before it is run, so the next flight of this pooled object does not
  // inherit the actions. They run before the return to the pool, with the shot still in place.
  for (const Handler<>& action : std::exchange(OnDieAction, {})) action();
  StopUpdating(kUpdateTag, this);
  ReturnToPool(this);
}

LineEprojInfo::LineEprojInfo(const PoolKey& path, Vec2 startPos, Vec2 dir, bool barrierd, float imgOffangle)
    : eproj(TakePooled<Eproj>(path)), startPos(startPos), direction(dir), imgOffAngle(imgOffangle) {
  // Takes the shot off the enemy projectile layer, which `Shoot` gives back at launch.
  eproj->node->SetLayer(0);
  eproj->node->SetPosition(startPos);
  eproj->Face(dir, imgOffAngle);
  eproj->BloackedByBarrier = barrierd;
}

LineEprojInfo& LineEprojInfo::InitDamage(const Penetration& penetration) {
  eproj->SetPenetration(penetration);
  return *this;
}

LineEprojInfo& LineEprojInfo::InitDelay(float delay, float width) {
  moveDelay = delay;
  indecatorWidth = width;
  return *this;
}

LineEprojInfo& LineEprojInfo::Spin(float speed) {
  selfRotateSpd = speed;
  return *this;
}

void LineEprojInfo::Show() const { eproj->Wait(selfRotateSpd); }

LineEprojInfo& LineEprojInfo::AddOnDieAction(Handler<> action) {
  eproj->AddOnDieAction(std::move(action));
  return *this;
}

void LineEprojInfo::Shoot(int dmg, float moveDuration, float moveSpd) const {
  eproj->Damage = dmg;
  eproj->EProj_Duration = moveDuration;
  eproj->spd = moveSpd;
  eproj->eproj_moveDir = direction;
  // Written even when it is zero, so that a reused shot does not keep an earlier spin.
  eproj->selfRotatSpd = selfRotateSpd;
  eproj->node->SetPosition(startPos);
  // Waiting may have spun the shot, so its heading is set again.
  eproj->Face(direction, imgOffAngle);
  eproj->node->SetLayer(Defult_Layer::Layer_Enemy_Proj);
  eproj->TakeOff();
}

void LineEprojInfo::DelayShoot(int dmg, float moveDuration, float moveSpd, bool spawnIndicator, bool openProj,
                               bool horizontal) const {
  // A little longer than the warning, so that the two never overlap.
  constexpr int kMsPerSecondOfDelay = 1020;
  if (openProj) Show();
  if (!openProj) eproj->node->SetActive(false);
  if (spawnIndicator) {
    const float length = moveSpd * moveDuration;
    // The warning is centred halfway along the path: 5 units a second for 2 seconds gives a length
    // of 10, centred 5 ahead of the start. This needs a `direction` of length one.
    StaticFunc::SpawnRectIndicator(startPos + direction * (length / 2), direction, indecatorWidth, length, moveDelay,
                                   horizontal);
  }
  // The builder is copied into the callback, since it is often a temporary that is gone by the
  // launch. A delay of 1 second waits 1020 ms.
  After(Cut(moveDelay * kMsPerSecondOfDelay), {eproj, [=, shot = *this] { shot.Shoot(dmg, moveDuration, moveSpd); }});
}
