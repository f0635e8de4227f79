#pragma once

#include "combat/model/entity.h"
#include "core/pool/object_pool.h"

/// How much of the player's defences a shot passes.
struct Penetration {
  bool avoid = false;
  bool block = false;
  float immuneRate = 0;
  float armorRate = 0;
};

/// A pooled enemy shot, which by itself flies straight. The player finds it by overlap; any hit from the player's side
/// ends it.
class Eproj : public Entity {
 public:
  enum class MoveType { DoMove, Line, Bezier2, Bezier3, Bezier4 };

  /// For a drawing that points up.
  static constexpr float kDrawnUp = -90;

  void Describe(Fields& fields) override;
  void OnUpdate(float deltaTime) override;
  void OnFixedUpdate(float deltaTime) override;
  bool OnHit(const DmgInfoPtr& info) override;
  /// Does nothing unless it is flying.
  void Die() override;

  void SetPenetration(const Penetration& penetration);
  /// Runs once, however the flight ends.
  void AddOnDieAction(Handler<> action) { OnDieAction.push_back(std::move(action)); }

  MoveType EProj_MoveType = MoveType::Line;
  bool BloackedByBarrier = false;

 protected:
  /// Has it stepped, and shows it. A straight shot also starts its trails afresh; a curved one keeps them.
  void TakeOff(bool clearTraces = true);
  void Face(Vec2 direction, float imageAngle) { node->SetRotation(AngleOf(direction) + imageAngle); }

  float EProj_ImgOffAngle = 0;
  float EProj_Duration = 0;
  float timer = 0;

 private:
  friend class LineEprojInfo;

  /// Shown and spinning, but not yet flying.
  void Wait(float spin);

  std::vector<Handler<>> OnDieAction;
  Vec2 eproj_moveDir = kZero;
  float spd = 0;
  float selfRotatSpd = 0;
  bool flying_ = false;
  /// Shown before its launch: it only spins.
  bool waiting_ = false;
};

/// Builds and launches one straight shot. Until the launch the shot is harmless and cannot be hit.
///
///     LineEprojInfo(kSpit, mouth, aim).InitDamage({.armorRate = 0.5f}).Shoot(attack, 2, 5);
class LineEprojInfo {
 public:
  LineEprojInfo(const PoolKey& path, Vec2 startPos, Vec2 dir, bool barrierd = false,
                float imgOffangle = Eproj::kDrawnUp);

  /// Without it the shot keeps the values of its template or of its last flight.
  LineEprojInfo& InitDamage(const Penetration& penetration);
  LineEprojInfo& InitDelay(float delay, float width);
  /// Degrees a second, in flight and while it waits to be launched.
  LineEprojInfo& Spin(float speed);
  /// Shows the shot where it was built, spinning, until a launch.
  void Show() const;
  LineEprojInfo& AddOnDieAction(Handler<> action);

  void Shoot(int dmg, float moveDuration, float moveSpd) const;
  /// Shoots just after `moveDelay`. Meanwhile a warning may mark its way, and `openProj` shows the waiting shot.
  void DelayShoot(int dmg, float moveDuration, float moveSpd, bool spawnIndicator, bool openProj,
                  bool horizontal) const;

  Eproj* eproj;
  Vec2 startPos;
  Vec2 direction;

 private:
  float imgOffAngle;
  float moveDelay = 0;
  float indecatorWidth = 1;
  float selfRotateSpd = 0;
};
