/*
 * A plane that circles its owner, with guns that fire along its course. Each frame first runs the
 * interval timer and then moves the plane, so a volley uses the heading of the last move. Volleys
 * are counted, and every twentieth refreshes the stats and lets the escorts, if there are any,
 * drop their bombs.
 */
#include "combat/areas/explosion.h"
#include "combat/projectiles/elliptical_orbit.h"
#include "combat/projectiles/projectile_factory.h"
#include "engine/assets/content.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kPlaneParts("Item_plane", {"_1"});

const Name kSpark = "Projectile_spark";

/// Flies a figure of eight round its owner and fires straight ahead. At the top level two escorts drop bombs.
class Item_plane_script final : public Rouge_Item {
  static constexpr float kCourseRadius = 5;
  // Close to two pi: the phase advances one radian a second, so wrapping it here brings the plane
  // back to where the lap began.
  static constexpr float kLapSeconds = 6.28f;

  static constexpr float kSpread = 7;
  static constexpr float kSparkSpeed = 30;
  static constexpr float kSparkSeconds = 3;

  static constexpr int kEscorts = 2;
  static constexpr float kEscortPhaseGap = 60;
  static constexpr int kVolleysPerBombing = 20;
  // In ranges.
  static constexpr float kBombScatter = 0.25f;
  static constexpr float kBombRadius = 0.5f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    plane = InstantiateResource("Prefabs/Rouge_Item/Item_Plane/Item_plane");
    plane->SetParent(user->node, Keep::Local);
    UpdateStat();
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    // Adds only the escorts still missing, so a further call at the top level adds none. Their
    // phases are 0 and 60.
    while (IsMaxLevel() && Count(smallPlane) < kEscorts) {
      Node* escort = CreatPrefab("_1");
      escort->SetParent(plane, Keep::Local);
      auto* orbit = escort->Get<EllipticalSurroundMovement>();
      orbit->player = plane;
      orbit->startOffAngle = kEscortPhaseGap * Count(smallPlane);
      smallPlane.push_back(escort);
    }
  }

  void OnUpadate(float deltaTime) override {
    Rouge_Item::OnUpadate(deltaTime);
    Moving(deltaTime);
  }

  void Moving(float deltaTime) {
    t = std::fmod(t + deltaTime, kLapSeconds);
    // Phase 0 is at (5, 0), a quarter lap at the owner, and half a lap at (-5, 0). Crossing the
    // centre twice makes the eight, which rises to 2.5.
    const Vec2 place = kCourseRadius * std::cos(t) * Vec2(1, std::sin(t));
    // A paused game must not turn its nose.
    if (place == plane->LocalPosition()) return;
    bulletDir = Normalized(place - plane->LocalPosition());
    // An angle of 0 points right, and the picture points up, hence the quarter turn.
    plane->SetRotation(AngleOf(bulletDir) - 90);
    plane->SetLocalPosition(place);
  }

  void IntervalAction() override {
    const int bonus = Cut(user->AttackSpeed() * 2.5f + user->ProjCount() * 0.5f + user->ProjPrecing() * 0.25f);
    for (const Node* gun : {plane->Child(0), plane->Child(1)}) {
      for (int i = 0; i < item_proj; ++i) {
        // The bonus is added in place, so a record shared between sparks would gather it again
        // with each one.
        const DmgInfoPtr record = CreateDmgInfo();
        record->dmg_dmg += bonus;
        const Vec2 aim = StaticFunc::GetScatterDir(bulletDir, i, item_proj, kSpread);
        Projectile* spark = Projectile_Factory::Instance().Create(kSpark);
        spark->SetCourse(gun->Position(), aim, record, kSparkSpeed, kSparkSeconds)->InitProj(0);
      }
    }
    if (++atkcount < kVolleysPerBombing) return;
    atkcount = 0;
    UpdateStat();
    for (const Node* escort : smallPlane) Bomb(escort->Position());
  }

  void Bomb(Vec2 below) {
    // An `item_levelup()` of 4 gives 0.75 * 3 = 2.25, which becomes 4 extra damage and 2 extra
    // knockback below.
    const float bonus = 0.75f * (2 + 0.25f * item_levelup());
    const Vec2 center = StaticFunc::GetRandomPos(below, 0, kBombScatter * item_range);
    const DmgInfoPtr record = CreateDmg({.dmgBouns = bonus,
                                         .dmgValue = 2 * Cut(bonus),
                                         .knockBouns = bonus,
                                         .knock = std::trunc(bonus),
                                         .damageType = DamageType::Explosion});
    record->dmg_hitpoint = center;
    Explode(Blasts::GasFire, center, kBombRadius * item_range, record);
  }

  Node* plane = nullptr;
  std::vector<Node*> smallPlane;
  /// Volleys since the last bombing.
  int atkcount = 0;
  /// The phase of its lap.
  float t = 0;
  Vec2 bulletDir = kUp;
};

}  // namespace

REGISTER_CLASS(Item_plane_script);
