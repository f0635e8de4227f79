/*
 * An attack fires a volley of rockets, each of which aims anew at its launch. When a rocket
 * arrives, its callback picks a colour, bursts with the rocket's own damage record, and schedules
 * a roll for a smaller second burst at the same point. Bursts borrow their visuals from a pool and
 * give them back after two seconds.
 */
#include "combat/projectiles/projectile.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kFireWorkParts("Item_fireWork", {"_proj", "_par"});

/// Launches rockets that burst where they meet an enemy or stop, and sometimes once more a little later.
class Item_fireWork_script final : public Rouge_Item {
  static constexpr int kLaunchGapMs = 300;
  // In ranges, and ranges a second.
  static constexpr float kReach = 2.5f;
  static constexpr float kSpeed = 5;
  static constexpr float kFlightSeconds = 1.5f;

  static constexpr int kColors = 7;
  static constexpr int kBurstMs = 2000;
  /// Of the burst's template at scale 1.
  static constexpr float kDrawnRadius = 4;
  static constexpr float kEchoSize = 0.5f;
  static constexpr float kEchoDamageBonus = 0.5f;

  void IntervalAction() override {
    // The gap shrinks with IntervalBouns: at 0.5 the rockets leave 150 ms apart.
    Volley(item_proj, Cut(IntervalBouns * kLaunchGapMs), [this] { Fire(); });
  }

  void Fire() {
    const float bonus = Modifier(ExtraStat::ExplosionBouns);
    const Vec2 aim = AutoDir(UserPosition(), kReach * item_range);
    Projectile* rocket = Launch(PartKey("_proj"), {.startPos = UserPosition(),
                                                   .direction = aim,
                                                   .dmginfo = CreateDmg({.dmgBouns = bonus + 1}),
                                                   .exsitTime = kFlightSeconds,
                                                   .speed = kSpeed * item_range,
                                                   .SpriteRotateAngle = 90});
    // The explosion bonus raises both damage and size. A bonus of 0.25 gives dmgBouns 1.25 and a
    // radius of 1.25 ranges, fixed at launch for this rocket.
    const float radius = item_range * (1 + bonus);
    rocket->OnHitAction.Add({this, [this, radius](const DmgInfoPtr& record) { Arrive(record, radius); }});
    PlaySfx(Sfx::FireWork);
  }

  void Arrive(const DmgInfoPtr& record, float radius) {
    const Vec2 point = record->dmg_hitpoint;
    const int color = RandomInt(0, kColors);
    PlaySfx(Sfx::FireWorkExp);
    Burst(point, radius, color, record);
    After(kBurstMs, [this, point, radius, color] {
      // The rate is read when the echo is due, not at the first burst. At a rate of 0 no draw
      // passes.
      if (RandomFloat(0, 1) >= Modifier(ExtraStat::DoubleExplosionRate)) return;
      Burst(point, radius * kEchoSize, color, CreateDmg({.dmgBouns = kEchoDamageBonus}));
    });
  }

  void Burst(Vec2 point, float radius, int color, const DmgInfoPtr& record) {
    Node* holder = ObjectPool::Instance().GetGameObject(PartKey("_par").name, "");
    Node* sparks = holder->Child(color);
    // The template is 4 in radius at scale 1, so a radius of 2 needs scale 0.5.
    holder->SetScale(radius / kDrawnRadius);
    holder->SetPosition(point);
    holder->SetActive(true);
    sparks->SetActive(true);
    After(kBurstMs, [holder, sparks] {
      // The coloured child must be off before the holder goes back, or the next burst to take this
      // holder would show two colours.
      sparks->SetActive(false);
      ObjectPool::Instance().CollectObject(holder);
    });
    HitCircle(point, radius, record);
  }
};

}  // namespace

REGISTER_CLASS(Item_fireWork_script);
