/*
 * Each attack takes one position and one aim and spreads item_proj stars in a fan round it. At the
 * top level a roll may send a second fan, of darts, along the same lines shortly after. Stars gain
 * bounces with each level and with piercing; darts gain only from piercing, and carry a callback
 * that slows what they hit.
 */
#include "combat/projectiles/bouncing_projectiles.h"
#include "engine/audio/audio_source.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kShurikenParts("Item_shuriken", {"", "_sound"});

/// Throws a fan of bouncing stars. At the top level a fan of slowing darts sometimes follows.
class Item_shuriken_script final : public Rouge_Item {
  static constexpr float kFanDegrees = 10;
  /// So much of the item's piercing makes one more bounce, or lets a dart pass one more enemy.
  static constexpr int kPiercingPerHit = 3;
  static constexpr float kStarRadius = 0.5f;
  static constexpr float kStarSpeed = 15;
  static constexpr float kStarSeconds = 3;

  static constexpr int kDartChance = 25;
  static constexpr int kDartDelayMs = 200;
  static constexpr float kDartDamageBonus = 0.5f;
  static constexpr float kDartScale = 3;
  static constexpr float kDartSpeed = 20;
  static constexpr float kDartSeconds = 0.33f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    audio = GetComponent<AudioSource>("_sound");
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    // From 3 at the start, four level-ups bring it to 7, before piercing adds its share.
    ++reflectCount;
  }

  void IntervalAction() override {
    UpdateStat();
    PlaySound();
    const Vec2 from = UserPosition();
    const Vec2 aim = AutoDir(from, item_range);
    for (int k = 0; k < item_proj; ++k) ThrowStar(from, Fan(aim, k));

    // The chance is rolled only at the top level, since the level test returns first.
    if (!IsMaxLevel() || !CheckBool(kDartChance)) return;
    // Position and aim are copied, so the darts follow the stars' lines even if the player has
    // moved. The number of darts is read when they are thrown.
    After(kDartDelayMs, [this, from, aim] {
      for (int k = 0; k < item_proj; ++k) ThrowDart(from, Fan(aim, k));
    });
  }

  Vec2 Fan(Vec2 aim, int k) const { return StaticFunc::GetScatterDir(aim, k, item_proj, kFanDegrees); }

  void ThrowStar(Vec2 from, Vec2 direction) {
    // The division drops the remainder: piercing of 7 with a reflectCount of 3 gives 7 / 3 + 3 = 5
    // bounces, and piercing below 3 adds none.
    GetComponent<Projectile_shuriken, Projectile>()->Init(
        {.start = from + direction,
         .direction = direction,
         .dmg = CreateDmg(),
         .speed = kStarSpeed,
         .seconds = kStarSeconds,
         .radius = kStarRadius,
         .reflections = item_precing / kPiercingPerHit + reflectCount});
  }

  void ThrowDart(Vec2 from, Vec2 direction) {
    Projectile* dart = TakePooled<Projectile>(dart_);
    dart->OnHitAction.Add({this, &Rouge_Item::ApplySlower});
    dart->InitProj(Flight{.start = from + direction,
                          .direction = direction,
                          .dmg = CreateDmg({.dmgBouns = kDartDamageBonus}),
                          .scale = kDartScale,
                          .pierce = item_precing / kPiercingPerHit,
                          .seconds = kDartSeconds,
                          .speed = kDartSpeed});
  }

  const PoolKey dart_{"Rouge_Item/Item_shuriken/Item_Kuna"};
  int reflectCount = 3;
};

}  // namespace

REGISTER_CLASS(Item_shuriken_script);
