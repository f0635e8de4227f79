#pragma once

#include <optional>

#include "combat/model/entity.h"
#include "combat/projectiles/projectile_config.h"
#include "engine/base/signal.h"

class Collider;
class CustomPartical;
struct RayHit;

// The player side's shots.
//
//     Projectile* bolt = Launch(kBolt, {.startPos = muzzle, .direction = aim, .dmginfo = CreateDmg(), .precing = 2});
//     bolt->OnKillAction.Add({this, &Crossbow::Reload});

/// A launch record.
struct ProjectileInfo {
  void SetProjSpeed(float unitsPerSecond, float seconds);
  void SetLineAoe(float line, bool vertical);
  void SetColliderAoe(float radius);

  Vec2 startPos = kZero;
  /// A unit vector.
  Vec2 direction = kZero;
  DmgInfoPtr dmginfo{};
  ShotPath moveType = ShotPath::line;
  float spriteScale = 1;
  float exsitTime = 2;
  float speed = 15;
  /// With either, it hits every enemy that it finds, at every step, and ends only with its time.
  bool LineAoe = false;
  bool ColliderAoe = false;
  float rayLenth = 0.5f;
  /// Above 0.01 it hits in a circle instead of along the ray. The circle's radius is `spriteScale`.
  float ColliderRadius = 0;
  /// The enemies that it passes through.
  int precing = 0;
  int SelfRotateSpeed = 0;
  /// An area ray lies across the path.
  bool IsVerticalCheck = false;
  /// The way that it is drawn: 0 points right and 90 up.
  float SpriteRotateAngle = 0;
};

/// A launch by explicit values. Unlike a record, it leaves the image angle as the object has it (at first 90, up), and
/// a circle has a radius of its own.
struct Flight {
  Vec2 start = kZero;
  /// Without one, `Proj_Direction` stays.
  std::optional<Vec2> direction{};
  DmgInfoPtr dmg{};
  ShotPath path = ShotPath::line;
  float scale = 1;
  int pierce = 0;
  float seconds = 3;
  float speed = 20;
  bool aoe = false;
  /// It hits along a ray this long or, below 0.05, in a circle of `radius`.
  float lineLength = 0.5f;
  float radius = 0;
};

/// A pooled shot. What a launch does not set stays from the object's last flight.
class Projectile : public Entity {
 public:
  enum class Proj_move_type_rot { none, point, transform };

  // What a step of the flight reads comes first, and fits in one cache line, since thousands of shots fly at once.
  alignas(kCacheLine) ShotPath proj_Move_Type_Pos = ShotPath::none;
  Vec2 Proj_Direction = kZero;
  float Proj_Move_Spd = 0;
  float Proj_exsit_time = 0;
  float projSize = 0;
  /// It hits only where its time ends. Set it after the launch.
  bool BezierAndCheckWhenDestory = false;
  /// It hits every enemy that it finds, and counts no pierces.
  bool ProjAoe = false;
  /// An area ray lies across the path.
  bool VerticalDmg = false;

 protected:
  float proj_exist_timer = 0;
  float proj_cooldown_timer = 0;
  /// Only the object's very first check waits for it.
  float proj_cooldown_interval = 0.05f;
  float lineLenth = 0;

 private:
  Vec2 VerticalDir = kZero;
  float pirecingTimer = 0;
  /// From the template: how fast the swing of `proj_Move_Type_Rot` turns.
  float Proj_Rotat_Spd = 0;
  bool isPirecing = false;
  bool lineHit = false;

 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  /// For the update loop, which fetches them ahead of the step.
  std::span<const std::byte> StepFields() const { return FieldsFrom(proj_Move_Type_Pos, VerticalDmg); }
  /// Ends the flight, once.
  void Die() override;

  /// An object keeps the first config that it is given. Null stands for the defaults.
  void InitProjInfo(const Proj_scobj* config);

  // Each starts a flight. Set the fields of a curved path first.
  void InitProj(const ProjectileInfo& info);
  void InitProj(const Flight& flight);
  /// By the config, which fills in the path, speed and time if they are unset. See `SetCourse`.
  void InitProj(int pirecing);
  /// Prepares a straight flight by the config.
  Projectile* SetCourse(Vec2 start, Vec2 direction, DmgInfoPtr dmg, float speed = 0, float seconds = 0);

  // All three last for one flight.
  Signal<> OnDestoryAction;
  /// After a hit that did not kill, and after one that did.
  Signal<const DmgInfoPtr&> OnHitAction, OnKillAction;

  DmgInfoPtr dmg_info;
  bool IsDie = false;

  // The curve of `bezier2`. A `follow` path goes for `targetTrans`.
  Vec2 Proj_StartPoint = kZero, BezierPt1 = kZero, Proj_EndPoint = kZero;
  /// The side to which a `sin` path swings first, and the swing's degrees a second.
  Vec2 BaseDir = kZero;
  float Proj_Sin_Spd = 360;

  /// The way that it is drawn: 0 points right and 90 up.
  float Proj_ImgOffAngle = 90;
  /// It does not turn to face its way. Only some kinds spin instead.
  bool Proj_Self_Rotate = false;
  float Proj_Self_RotateSpd = 360;

  int proj_pirecing = 0;

  const Proj_scobj* projScobj = nullptr;
  bool IsInit = false;

 protected:
  /// The end of every `InitProj`, for a kind to set up its own state.
  virtual void OnLaunched() { PlayAudio(); }
  virtual void OnHitTarget(const Collider* collider);
  virtual void OnHitTarget(const RayHit& hit);

  /// Shows it afresh, with no trail left from before, and has it stepped unless the tag is empty.
  void TakeOff();
  void TakeOff(Name updateTag);
  /// Marks it as ended and stops its steps. False if it had ended already.
  bool Halt();

  void ProjMove(float deltaTime);
  /// Counts the step toward its first check. True when it may check for hits.
  bool CheckIsDue(float deltaTime);
  void ProjCheckHit(float deltaTime);
  /// Checks for hits, unless it is within `pauseSeconds` of having pierced something.
  void CheckHitOrPause(float deltaTime, float pauseSeconds);
  /// Counts the step against its time. True when that is up.
  bool Age(float deltaTime);
  void CheckEnemyByRay();
  void CheckEnemyByCollider();
  void CheckEnemiesByRay();
  void CheckEnemiesByCollider();
  void Pirecing();
  /// Gives the record to the collider's owner, from `point`. Gives what `OnHit` does.
  bool Strike(const Collider* collider, Vec2 point);
  void Face(Vec2 direction, float imageAngle);

  /// The progress of a flight, which is complete at once if it has no duration.
  static float Progress(float elapsed, float duration) { return duration > 0 ? elapsed / duration : 1; }

  int proj_pirecing_counter = 0;
  /// Not a flight by the config.
  bool CustomInit = false;

 private:
  void Start(int pirecing, float scale);
  void CheckHits();
  void Follow(float deltaTime);
  void Orbit();
  void ReportHit();
  void ShowCircleHit();
  void ShowRayHit(Vec2 point);

  Name updateTag_;

  // From the template.
  /// The way that it is drawn, whatever its launcher says: for a shot that many launchers share.
  std::optional<float> drawnAngle;
  /// Shown at the circle hits of a flight that is not by the config.
  Spirate_player* hitSprite = nullptr;
  CustomPartical* hitPartical = nullptr;
  float hitSpriteScale = 1;
  /// Swings it round the upright line through a point or a node, ever faster.
  Proj_move_type_rot proj_Move_Type_Rot = Proj_move_type_rot::none;
  Node* Proj_Rotate_Tr = nullptr;
  Vec2 Proj_Rotat_Point = kZero;
  /// How far that swing has taken it out of the plane.
  float orbitDepth_ = 0;
};

/// Takes a projectile from the pool and launches it. Null, with an error, for a missing template.
Projectile* Launch(const PoolKey& key, const ProjectileInfo& info);
Projectile* Launch(const PoolKey& key, const Flight& flight);
