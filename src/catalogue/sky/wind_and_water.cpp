/*
 * Two items work in timed waves. Tornadoes need an enemy in range to set their course; each is a
 * damaging area that a tween carries outward and then ends. Splashes need no target: their rings
 * are laid out round wherever the player stands when each one is due, every ring wider than the
 * last.
 */
#include "combat/areas/area.h"
#include "core/sprite_animator.h"
#include "items/item/item_script.h"

namespace {

const PoolKey kTornado{"Area/WindArea"};
const PoolKey kSplash{"Rouge_Item/Item_watergirl/watersplash"};

/// Sends tornadoes, three to a wave, that drift outward and drag enemies along.
class Item_tornado_script final : public Rouge_Item {
  static constexpr int kWaveSize = 3, kWaveGapMs = 500;
  static constexpr float kFanDegrees = 15;

  void IntervalAction() override {
    UpdateStat();
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    if (!enemy) return RetryAfter(0.2f);
    // Rounds up: 7 tornadoes make (7 + 2) / 3 = 3 waves, of 3, 3 and 1.
    const int waves = (item_proj + kWaveSize - 1) / kWaveSize;
    // The count is copied along with the number of waves, so the two still agree if item_proj
    // changes before the last wave.
    Volley(waves, kWaveGapMs, [=, this, count = item_proj, seenAt = enemy->Position()](int wave) {
      // Only the last wave aims at where the enemy is now, and only if it lives. The others use
      // the position seen at the start.
      const bool tracks = wave == waves - 1 && !enemy->HasDie;
      const Vec2 aim = Normalized((tracks ? enemy->Position() : seenAt) - UserPosition());
      for (int k = 0; k < std::min(kWaveSize, count - wave * kWaveSize); ++k)
        Send(StaticFunc::GetScatterDir(aim, k, kWaveSize, kFanDegrees));
    });
  }

  void Send(Vec2 way) {
    const float seconds = IsMaxLevel() ? 6 : 4;
    Area* tornado = OpenArea(kTornado, UserPosition(),
                             {.area_creater = this,
                              .area_range = item_range / 6,
                              .area_perScaleRange = 1.25f,
                              .area_duration = seconds,
                              .area_delay = 0.2f,
                              .area_dmg_info = Scaled(CreateDmg(), 1, 0),
                              .area_dmg_interval = 0.1f,
                              .area_grativation = item_kncokback});
    // The move lasts as long as the area, so the tornado covers one full range in its life, more
    // slowly at the top level.
    TweenMove(tornado->node, UserPosition() + way * item_range, seconds).Then({tornado, &Area::Die});
  }
};
REGISTER_CLASS(Item_tornado_script);

/// Rings of splashes spread from the player. They hit twice as hard, and may freeze, whoever is not yet frozen.
class Item_waterGirl_script final : public Rouge_Item {
  static constexpr int kRingGapMs = 250, buffChance = 75;
  static constexpr float kRingSpacing = 2.25f;

  void IntervalAction() override {
    Volley(IsMaxLevel() ? 4 : 3, kRingGapMs, [this](int ring) { Shoot2(ring); });
  }

  void Shoot2(int ring) {
    const DmgInfoPtr normal = CreateDmg(), strong = CreateDmg({.dmgBouns = 1});
    PlaySfx(Sfx::Water, 1 - 0.1f * ring);
    for (int k = 0; k < item_proj; ++k) {
      // At a range of 1 the rings lie 2.25, 4.5 and 6.75 from the player, and a fourth at 9.
      const Vec2 spot =
          UserPosition() + StaticFunc::GetCircleDir(k, item_proj) * ((ring + 1) * kRingSpacing * item_range);
      TakePooled<Spirate_player>(kSplash)->Play(spot, 2 * item_range);
      // The two records serve the whole ring, so their hit point must be moved to each splash
      // before it hits.
      normal->dmg_hitpoint = strong->dmg_hitpoint = spot;
      const bool freezes = CheckDebuff(buffChance);
      for (Entity* enemy : EnemiesInCircle(spot, item_range)) {
        // Read before the hit, so that damage and freezing both go by the state the splash found.
        const bool frozen = enemy->IsFrozen();
        if (Hit(enemy, frozen ? normal : strong) && freezes && !frozen) ApplyFrozen(strong);
      }
    }
  }
};
REGISTER_CLASS(Item_waterGirl_script);

}  // namespace
