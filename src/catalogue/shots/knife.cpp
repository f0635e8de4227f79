/*
 * Each attack declares itself busy and throws item_proj knives at fixed gaps. Every throw aims and
 * makes its damage anew, so later knives can follow an enemy that moves.
 */
#include "combat/projectiles/projectile.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kKnifeParts("Item_knife", {""});

/// Throws its knives one after another at the nearest enemy.
class Item_knife_script final : public Rouge_Item {
  static constexpr int kThrowGapMs = 150;
  static constexpr int kPausePerKnifeMs = 100;
  /// In ranges a second.
  static constexpr float kSpeed = 3;
  static constexpr float kFlightSeconds = 0.5f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    // The attack does not refresh the stats itself, so they are brought up to date here.
    UpdateStat();
  }

  void IntervalAction() override {
    // Four knives give 500 ms, while their three gaps take 450.
    BusyFor((item_proj + 1) * kPausePerKnifeMs);
    Volley(item_proj, kThrowGapMs, [this] { Throw(); });
  }

  void Throw() {
    PlaySfx(Sfx::Swing, 0.8f);
    const Vec2 aim = AutoDir(UserPosition(), item_range);
    Launch(PartKey(), {.startPos = UserPosition() + aim,
                       .direction = aim,
                       .dmginfo = CreateDmg(),
                       .exsitTime = kFlightSeconds,
                       .speed = kSpeed * item_range,
                       .precing = item_precing});
  }
};

}  // namespace

REGISTER_CLASS(Item_knife_script);
