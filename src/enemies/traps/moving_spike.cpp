/*
 * Moves a spike along legs between corners, or round a circle, and strikes around it at a fixed
 * interval. `OnStart` turns the corners into timed legs, lays the rail from them and arms the
 * trap. A circle has no legs, and that empty list is what makes `Course` draw it by angle.
 */
#include <array>

#include "core/geometry/directions.h"
#include "enemies/manager/enemy_manager.h"
#include "enemies/traps/trap.h"
#include "engine/assets/fields.h"
#include "engine/render/line_renderer.h"

namespace {

/// A spiked ball that runs a fixed course for ever. A `LineRenderer` beside it is laid along the course, as its rail.
class Trap_MovingSpike final : public Trap {
 public:
  enum class moveType { Line, TwoLine, Triggle, Rect, Circle };

  void Describe(Fields& fields) override {
    Trap::Describe(fields);
    FIELDS(MoveType, RotateSelf, selfRotateSpd, moveSpeed, range, Pos2, Pos3, Pos4, circleRadius, rotatSpd,
           atkInterval);
    // `Legs` divides by this speed to get its times.
    fields.Check(moveSpeed > 0, "moveSpeed", "must be above 0");
  }

  void OnStart() override {
    // The order matters: `Legs` measures from `Pos1`, and `Course` reads `legs_`.
    Pos1 = node->Position();
    legs_ = Legs();
    if (LineRenderer* rail = node->Get<LineRenderer>()) rail->SetPoints(Course());
    ArmAfter(kArmingMs);
  }

  void OnUpdate(float deltaTime) override {
    if (RotateSelf) node->Rotate(selfRotateSpd * deltaTime);
    node->SetPosition(MoveType == moveType::Circle ? StepRound(deltaTime) : StepAlong(deltaTime));
    if ((atkTimer += deltaTime) < atkInterval) return;
    // Keeping the remainder holds the average rate steady when frames do not match the interval.
    atkTimer -= atkInterval;
    Strike();
  }

 private:
  static constexpr int kArmingMs = 1000;
  static constexpr int kBaseDamage = 2;
  static constexpr float kSecondsPerDamage = 60;
  static constexpr float kKnockback = 0.25f;

  struct Leg {
    Vec2 from, to;
    float seconds;
  };

  /// Only the first two sides are measured, and the others take as long as they do.
  std::vector<Leg> Legs() const {
    // With corners (0,0), (4,0), (4,2) and a speed of 2, the first side takes 2 seconds and the
    // second 1, so a `Rect` takes 6 for a lap. The third side of a `Triggle` also takes 2,
    // whatever its length.
    const float first = Distance(Pos1, Pos2) / moveSpeed;
    const float second = Distance(Pos2, Pos3) / moveSpeed;
    switch (MoveType) {
      case moveType::Line: return {{Pos1, Pos2, first}, {Pos2, Pos1, first}};
      case moveType::TwoLine:
        return {{Pos1, Pos2, first}, {Pos2, Pos3, second}, {Pos3, Pos2, second}, {Pos2, Pos1, first}};
      case moveType::Triggle: return {{Pos1, Pos2, first}, {Pos2, Pos3, first}, {Pos3, Pos1, first}};
      case moveType::Rect:
        return {{Pos1, Pos2, first}, {Pos2, Pos3, second}, {Pos3, Pos4, first}, {Pos4, Pos1, second}};
      case moveType::Circle: break;
    }
    return {};
  }

  std::vector<Vec2> Course() const {
    constexpr int kDegreesPerPiece = 10;
    std::vector<Vec2> points{Pos1};
    for (const Leg& leg : legs_) {
      // On `TwoLine` the points are 1, 2, 3 when the third leg leads back to 2, the last but one,
      // so the rail ends there. A `Triggle` goes on to 1 and closes.
      if (points.size() > 1 && leg.to == points[points.size() - 2]) break;  // the way back is the same rail
      points.push_back(leg.to);
    }
    // Runs only for a circle, and adds 36 points, the last of them back at the start.
    for (int angle = kDegreesPerPiece; legs_.empty() && angle <= 360; angle += kDegreesPerPiece) {
      points.push_back(OnCircle(angle));
    }
    return points;
  }

  /// The spike starts at the top of its circle.
  Vec2 OnCircle(float angle) const { return Pos1 + circleRadius * (StaticFunc::GetDir(angle) - kUp); }

  Vec2 StepRound(float deltaTime) {
    curAngle = std::fmod(curAngle + rotatSpd * deltaTime, 360.f);
    return OnCircle(curAngle);
  }

  Vec2 StepAlong(float deltaTime) {
    const Leg& leg = legs_[curIndex];
    // A leg of no length has 0 seconds, so it ends at once and never reaches this division.
    if ((timer += deltaTime) < leg.seconds) return Lerp(leg.from, leg.to, timer / leg.seconds);
    // The time past the corner is dropped, so each leg starts exactly at its corner.
    timer = 0;
    curIndex = (curIndex + 1) % Count(legs_);
    return leg.to;
  }

  void Strike() const {
    const int damage = DamageNow(kBaseDamage, kSecondsPerDamage);
    std::array<Collider*, kMostTargets> buffer;
    EnemyCtrl::CheckEnemiesRangeHit(node->Position(), range, buffer, NewHit(kEnemyFactor * damage, kKnockback));
    // On a `TwoLine` course the player is hurt but not pushed.
    EnemyCtrl::CheckPlayerHit(node->Position(), range, NewHit(damage, MoveType == moveType::TwoLine ? 0 : kKnockback));
  }

  moveType MoveType = moveType::Line;
  bool RotateSelf = false;
  float selfRotateSpd = 360;
  float moveSpeed = 1;
  float range = 0.5f;
  /// The corners of its course, in the world. The first is where it stands.
  Vec2 Pos1 = kZero, Pos2 = kZero, Pos3 = kZero, Pos4 = kZero;
  float circleRadius = 0;
  float rotatSpd = 90;
  float atkInterval = 0.1f;

  std::vector<Leg> legs_;
  int curIndex = 0;
  float timer = 0;
  float curAngle = 0;
  float atkTimer = 0;
};
REGISTER_CLASS(Trap_MovingSpike);

}  // namespace
