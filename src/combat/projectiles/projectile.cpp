/*
 * Carries a pooled shot from its launch back to the pool. The `InitProj` overloads translate a
 * record, a flight or a config into the same fields, and all end in `Start`, which clears the
 * counters, places the node and begins the updates. Each update moves the shot, checks for hits
 * and then counts the time, until `Die` ends it. `TakeOff` and `Halt` are a pair that keeps
 * `IsDie` and the registration for updates in step, and subclasses with their own `Die` build on
 * them too.
 */
#include "combat/projectiles/projectile.h"

#include "combat/feedback/particles.h"
#include "core/geometry/layers.h"
#include "core/geometry/static_func.h"
#include "core/sprite_animator.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"

namespace {

const Name kUpdateTag = "Projectile";
const Name kSortingLayer = "PlayerBulletLayer";

/// A value up to this counts as not given.
constexpr float kUnset = 0.01f;
/// With a shorter ray, it hits in a circle.
constexpr float kShortestRay = 0.05f;
/// A smaller radius does not scale a flight by the config.
constexpr float kLeastScalingSize = 0.1f;
constexpr float kPiercePause = 0.03f;

// One object shared by all, which lives until the program ends, so that `projScobj` can keep its
// address.
const Proj_scobj& DefaultConfig() {
  static const Proj_scobj defaults;
  return defaults;
}

template <class Record>
Projectile* TakeAndLaunch(const PoolKey& key, const Record& record) {
  Projectile* shot = TakePooled<Projectile>(key);
  if (shot) shot->InitProj(record);
  return shot;
}

}  // namespace

void ProjectileInfo::SetProjSpeed(float unitsPerSecond, float seconds) {
  speed = unitsPerSecond;
  exsitTime = seconds;
}

void ProjectileInfo::SetLineAoe(float line, bool vertical) {
  rayLenth = line;
  LineAoe = true;
  IsVerticalCheck = vertical;
}

void ProjectileInfo::SetColliderAoe(float radius) {
  ColliderRadius = radius;
  ColliderAoe = true;
}

Projectile* Launch(const PoolKey& key, const ProjectileInfo& info) { return TakeAndLaunch(key, info); }
Projectile* Launch(const PoolKey& key, const Flight& flight) { return TakeAndLaunch(key, flight); }

void Projectile::Describe(Fields& fields) {
  Entity::Describe(fields);
  FIELDS(drawnAngle, Proj_ImgOffAngle, Proj_Self_Rotate, Proj_Self_RotateSpd, ProjAoe, hitSprite, hitPartical,
         hitSpriteScale, proj_Move_Type_Rot, Proj_Rotate_Tr, Proj_Rotat_Point, Proj_Rotat_Spd);
}

void Projectile::OnCreate() {
  spirate_Player = node->Get<Spirate_player>();
  // A picture without an animator keeps the sorting layer that it has.
  if (auto* picture = node->Get<SpriteRenderer>(); picture && spirate_Player) picture->sortingLayer = kSortingLayer;
  node->SetLayer(Defult_Layer::Layer_Player_Proj);
  CheckHasAudio();
}

void Projectile::InitProjInfo(const Proj_scobj* config) {
  // Even a null uses up the one chance to set it; a launch by the config then puts the defaults in
  // its place.
  if (!std::exchange(IsInit, true)) projScobj = config;
}

void Projectile::InitProj(const ProjectileInfo& info) {
  dmg_info = info.dmginfo;
  Proj_StartPoint = info.startPos;
  Proj_Direction = info.direction;
  proj_Move_Type_Pos = info.moveType;
  Proj_exsit_time = info.exsitTime;
  Proj_Move_Spd = info.speed;
  Proj_ImgOffAngle = info.SpriteRotateAngle;
  if (info.SelfRotateSpeed != 0) {
    Proj_Self_Rotate = true;
    Proj_Self_RotateSpd = static_cast<float>(info.SelfRotateSpeed);
  } else {
    Face(Proj_Direction, Proj_ImgOffAngle);
  }
  ProjAoe = info.LineAoe || info.ColliderAoe;
  lineHit = info.ColliderRadius <= kUnset;
  lineLenth = info.rayLenth;
  projSize = info.spriteScale;
  if (info.IsVerticalCheck) VerticalDmg = true;
  CustomInit = true;
  Start(info.precing, info.spriteScale);
}

void Projectile::InitProj(const Flight& flight) {
  dmg_info = flight.dmg;
  Proj_StartPoint = flight.start;
  Proj_Direction = flight.direction.value_or(Proj_Direction);
  proj_Move_Type_Pos = flight.path;
  Proj_exsit_time = flight.seconds;
  Proj_Move_Spd = flight.speed;
  if (!Proj_Self_Rotate) Face(Proj_Direction, Proj_ImgOffAngle);
  ProjAoe = flight.aoe;
  lineHit = flight.lineLength >= kShortestRay;
  lineLenth = flight.lineLength;
  projSize = flight.radius;
  CustomInit = true;
  Start(flight.pierce, flight.scale);
}

void Projectile::InitProj(int pirecing) {
  if (!projScobj) projScobj = &DefaultConfig();
  const Proj_scobj& config = *projScobj;
  if (Proj_exsit_time <= kUnset) Proj_exsit_time = config.proj_exist_time;
  if (Proj_Move_Spd <= kUnset) Proj_Move_Spd = config.Proj_move_spd;
  if (proj_Move_Type_Pos == ShotPath::none) proj_Move_Type_Pos = config.Proj_Move_Type_Pos;
  if (config.Proj_RotateSelf) Proj_Self_Rotate = true;
  // This must be read before `projSize` is overwritten below with the config's hit radius. With a
  // sprite scale of 3, a size of 0.5 draws it at 1.5, and a size of 0.05 is ignored and leaves it
  // at 3.
  const float scale = config.Proj_spriteScale * (std::abs(projSize) >= kLeastScalingSize ? projSize : 1);
  Face(Proj_Direction, Proj_ImgOffAngle);
  lineHit = config.Rroj_lenth >= kShortestRay;
  lineLenth = config.Rroj_lenth;
  projSize = config.Proj_scale;
  CustomInit = false;
  Start(pirecing, scale);
}

// Follow it with `InitProj(int)`, which takes a speed or time left at 0 from the config. The path
// is already set to a line here, so the config's own path is not used.
Projectile* Projectile::SetCourse(Vec2 start, Vec2 direction, DmgInfoPtr dmg, float speed, float seconds) {
  Proj_StartPoint = start;
  Proj_Direction = direction;
  dmg_info = std::move(dmg);
  proj_Move_Type_Pos = ShotPath::line;
  Proj_Move_Spd = speed;
  Proj_exsit_time = seconds;
  return this;
}

// `OnLaunched` comes last, so a kind finds the node in place and the counters cleared, and
// whatever it sets is not overwritten.
void Projectile::Start(int pirecing, float scale) {
  BezierAndCheckWhenDestory = isPirecing = false;
  proj_pirecing = pirecing;
  proj_pirecing_counter = 0;
  proj_cooldown_timer = proj_exist_timer = orbitDepth_ = 0;
  if (VerticalDmg) VerticalDir = StaticFunc::RotateAround(Proj_Direction, 90);
  node->SetScale(scale);
  node->SetPosition(Proj_StartPoint);
  TakeOff();
  OnLaunched();
}

void Projectile::TakeOff() { TakeOff(kUpdateTag); }

void Projectile::TakeOff(Name updateTag) {
  // A launch during a flight first drops the old registration, so that the object is not stepped
  // under two tags. It also sets `IsDie`, so the flag has to be cleared after it.
  Halt();
  IsDie = false;
  updateTag_ = updateTag;
  if (!updateTag_.Empty()) StartUpdating(updateTag_, this);
  // Trails and particles are cleared by being disabled.
  node->SetActive(false);
  node->SetActive(true);
}

// The old value of `IsDie` is the answer: the first call in a flight gives true and later ones
// false, which is what lets every `Die` run its ending just once. The tag is emptied as well, so
// it is unregistered once.
bool Projectile::Halt() {
  if (!updateTag_.Empty()) StopUpdating(std::exchange(updateTag_, {}), this);
  return !std::exchange(IsDie, true);
}

void Projectile::Die() {
  if (!Halt()) return;
  // The end action is moved out before it runs, and the hit actions are dropped without running,
  // so no listener hears of the object's next flight. Returning to the pool comes last, when
  // nothing more is read from it.
  std::exchange(OnDestoryAction, {})();
  OnHitAction.Clear();
  OnKillAction.Clear();
  ReturnToPool(this);
}

void Projectile::OnUpdate(float deltaTime) {
  // Moving comes before `Age`, so a curve or swing reads the time as the previous step left it,
  // and starts from 0.
  ProjMove(deltaTime);
  CheckHitOrPause(deltaTime, kPiercePause);
  if (!Age(deltaTime)) return;
  if (BezierAndCheckWhenDestory) {
    // The single check at the end gets no pierces, whatever the launch gave.
    proj_pirecing = 0;
    CheckHits();
  }
  Die();
}

bool Projectile::Age(float deltaTime) { return (proj_exist_timer += deltaTime) >= Proj_exsit_time; }

void Projectile::Face(Vec2 direction, float imageAngle) {
  StaticFunc::Changefoward(node, direction, drawnAngle.value_or(imageAngle));
}

void Projectile::ProjMove(float deltaTime) {
  switch (proj_Move_Type_Pos) {
    case ShotPath::line: node->Move(Proj_Direction * (deltaTime * Proj_Move_Spd)); break;
    case ShotPath::sin: {
      // At 360 degrees a second the swing is full to the `BaseDir` side after 0.25 s and to the
      // other after 0.75 s. The sum is not normalized, so the sideways motion adds to the speed:
      // two unit vectors at right angles give 1.41 times `Proj_Move_Spd` at the peak.
      const Vec2 heading = Proj_Direction + BaseDir * std::sin(proj_exist_timer * Proj_Sin_Spd * kDegToRad);
      node->Move(heading * (deltaTime * Proj_Move_Spd));
      if (!Proj_Self_Rotate) Face(heading, Proj_ImgOffAngle);
      break;
    }
    case ShotPath::bezier2: {
      const float progress = Progress(proj_exist_timer, Proj_exsit_time);
      const Vec2 next = StaticFunc::Bezier2(Proj_StartPoint, BezierPt1, Proj_EndPoint, progress);
      // Worked out before the node moves, as it needs the old position.
      Proj_Direction = Normalized(next - Position());
      node->SetPosition(next);
      if (!Proj_Self_Rotate) Face(Proj_Direction, Proj_ImgOffAngle);
      break;
    }
    case ShotPath::follow:
      // Without its target the shot stays where it is, with no orbit either, until its time is up.
      if (!Alive(targetTrans) || !targetTrans->Active()) return;
      Follow(deltaTime);
      break;
    case ShotPath::none:
    case ShotPath::bezier3:
    case ShotPath::stop: break;
  }
  if (Proj_Rotat_Spd > kUnset) Orbit();
}

void Projectile::Follow(float deltaTime) {
  Proj_Direction = Normalized(targetTrans->Position() - Position());
  node->Move(Proj_Direction * (deltaTime * Proj_Move_Spd));
  // `Proj_ImgOffAngle` does not count on this path: the image is taken to point right unless the
  // template gives a `drawnAngle`.
  if (!Proj_Self_Rotate) Face(Proj_Direction, 0);
}

void Projectile::Orbit() {
  const bool roundNode = proj_Move_Type_Rot == Proj_move_type_rot::transform && Alive(Proj_Rotate_Tr);
  if (!roundNode && proj_Move_Type_Rot != Proj_move_type_rot::point) return;
  const float axis = roundNode ? Proj_Rotate_Tr->Position().x : Proj_Rotat_Point.x;
  // Turns the offset from the axis in a flat plane seen from above, where y stands for depth; the
  // height on screen stays. The angle is for this step alone and grows with the time flown: at 90
  // and 0.5 s it is 45 degrees, which takes an offset of 2 to 1.41. The depth is kept for the next
  // step, or the circle would shrink with each one.
  const Vec2 fromAbove = Rotated({Position().x - axis, orbitDepth_}, Proj_Rotat_Spd * proj_exist_timer * kDegToRad);
  node->SetPosition({axis + fromAbove.x, Position().y});
  orbitDepth_ = fromAbove.y;
}

REGISTER_CLASS(Projectile);
