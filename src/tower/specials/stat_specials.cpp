/*
 * Alters a tower's bonus fields and tags rather than firing anything. Each special here hands a
 * `Change` to one of two bases: `Fixed` applies it once when the special is added, and `Mounting`
 * applies it after each fired attack until it resets. Both undo themselves by applying the same
 * change a negative number of times, so a special must be removed from the same tower that it was
 * added to. The new figures show once `Tower::RefreshInfo` has run.
 */
#include "tower/specials/tower_special.h"
#include "tower/tower.h"

namespace {

struct Change {
  /// A negative `times` takes it back.
  void Apply(Tower& tower, int times) const {
    // The bonuses are sums shared with other specials and the player's level, so a change must add
    // to them and not assign.
    tower.ExtraDmgBouns += times * damage;
    tower.ExtraAtkSpd += times * speed;
    tower.ExtraRange += times * range;
    tower.ExtraProjCount += times * count;
    tower.ExtraRate += times * rate;
    // A tag is either present or absent and is not counted, so applying it twice equals once, and
    // a `times` of 0 leaves it alone.
    if (tag && times > 0) tower.specialTags.insert(*tag);
    if (tag && times < 0) tower.specialTags.erase(*tag);
    // A new bullet count is worked out at once. A change without one waits for the next
    // `RefreshInfo`, which the tower runs before each attack.
    if (count != 0) tower.RefreshInfo();
  }

  // Fractions of the tower's base figures, where 0.5 is half as much again. A positive speed
  // shortens the interval and a negative one lengthens it.
  float damage = 0, speed = 0, range = 0, count = 0;
  // Percentage points added to the status chance: 10 turns 20 into 30.
  int rate = 0;
  std::optional<TowerTag> tag{};
};

/// Changes its tower once.
class Fixed : public TowerSp {
 protected:
  Fixed(std::string_view name, std::string_view text, Change change) : TowerSp(name, text), change_(change) {}

 private:
  void OnAdd(Tower& tower) override { change_.Apply(tower, 1); }
  void OnRemove(Tower& tower) override { change_.Apply(tower, -1); }

  Change change_;
};

/// Changes its tower a little with each attack, and then takes it all back.
class Mounting : public TowerSp {
 protected:
  Mounting(std::string_view name, std::string_view text, Change step) : TowerSp(name, text), step_(step) {}

 private:
  static constexpr int kSteps = 25;

  // Attacks 1 to 25 each add one step. The 26th makes `CountTo` true and takes back 25, so a step
  // of 0.04 damage climbs to 1 and then drops to 0. The counter therefore equals the number of
  // steps now applied.
  void OnShoot(Tower& tower) override { step_.Apply(tower, CountTo(kSteps + 1) ? -kSteps : 1); }
  // Takes back just the steps still applied: after 7 attacks it applies -7. Zeroing the counter
  // keeps it in step with the tower.
  void OnRemove(Tower& tower) override { step_.Apply(tower, -std::exchange(ShootCounter, 0)); }

  Change step_;
};

struct TowerSp_ChargeShoot final : Mounting {
  TowerSp_ChargeShoot()
      : Mounting("蓄力射击", "每攻击会增加2%攻击间隔但增加4%攻击,直到100%攻击加成后后清除效果",
                 {.damage = 0.04f, .speed = -0.02f}) {}
};
REGISTER_CLASS(TowerSp_ChargeShoot);

struct TowerSp_FaserShoot final : Mounting {
  TowerSp_FaserShoot()
      : Mounting("急速射击", "每次成功射击后缩短2%攻击间隔但降低1%攻击,直到50%后清除效果",
                 {.damage = -0.01f, .speed = 0.02f}) {}
};
REGISTER_CLASS(TowerSp_FaserShoot);

struct TowerSp_PowerShoot final : Fixed {
  TowerSp_PowerShoot() : Fixed("强力射击", "提高50%攻击，但增加30%攻击间隔", {.damage = 0.5f, .speed = -0.3f}) {}
};
REGISTER_CLASS(TowerSp_PowerShoot);

// A level with 2 bullets fires 3 if nothing else changes the count.
struct TowerSp_MultShoot final : Fixed {
  TowerSp_MultShoot() : Fixed("多重射击", "子弹数提高50%,但攻击减少40%", {.damage = -0.4f, .count = 0.5f}) {}
};
REGISTER_CLASS(TowerSp_MultShoot);

struct TowerSp_WideShoot final : Fixed {
  TowerSp_WideShoot() : Fixed("鹰眼射击", "提高20%塔楼范围，但增加30%攻击间隔", {.speed = -0.3f, .range = 0.2f}) {}
};
REGISTER_CLASS(TowerSp_WideShoot);

struct TowerSp_PerciShoot final : Fixed {
  TowerSp_PerciShoot() : Fixed("精准射击", "缩短30%塔楼范围，但提高50%攻击", {.damage = 0.5f, .range = -0.3f}) {}
};
REGISTER_CLASS(TowerSp_PerciShoot);

struct TowerSp_ConcentShoot final : Fixed {
  TowerSp_ConcentShoot() : Fixed("集中射击", "减少40%弹幕个数，但攻击翻倍", {.damage = 1, .count = -0.5f}) {}
};
REGISTER_CLASS(TowerSp_ConcentShoot);

struct TowerSp_DoubleShoot final : Fixed {
  TowerSp_DoubleShoot() : Fixed("二连射击", "伤害降低25%,每次攻击有一定几率再攻击一次", {.tag = TowerTag::Double}) {}
};
REGISTER_CLASS(TowerSp_DoubleShoot);

struct TowerSp_LaserAtkOne final : Fixed {
  TowerSp_LaserAtkOne()
      : Fixed("集束射击", "激光塔只会攻击1个单位,但伤害降低25%", {.damage = -0.25f, .tag = TowerTag::ATKONE}) {}
};
REGISTER_CLASS(TowerSp_LaserAtkOne);

struct TowerSp_bTowerScattor final : Fixed {
  TowerSp_bTowerScattor()
      : Fixed("[弩箭塔]散射", "额外发射1只弩箭,但弩箭塔的攻击更加分散", {.tag = TowerTag::Scattor}) {}
};
REGISTER_CLASS(TowerSp_bTowerScattor);

struct TowerSp_frozenPowered final : Fixed {
  TowerSp_frozenPowered()
      : Fixed("[冰霜塔]冻结强化", "增加减速强度和冻结敌人的几率", {.tag = TowerTag::FrozenPowered}) {}
};
REGISTER_CLASS(TowerSp_frozenPowered);

struct TowerSp_fireBigFireBall final : Fixed {
  TowerSp_fireBigFireBall() : Fixed("[火焰塔]大火球", "增大火球体积", {.tag = TowerTag::BigFireBall}) {}
};
REGISTER_CLASS(TowerSp_fireBigFireBall);

struct TowerSp_fireFireBallSpread final : Fixed {
  TowerSp_fireFireBallSpread()
      : Fixed("[火焰塔]分裂火球", "火球命中后有一定几率分裂为2个小火球", {.tag = TowerTag::FireBallSpread}) {}
};
REGISTER_CLASS(TowerSp_fireFireBallSpread);

struct TowerSp_LightningPowered final : Fixed {
  TowerSp_LightningPowered() : Fixed("[闪电塔]闪电强化", "提高【感电】敌人的几率", {.rate = 10}) {}
};
REGISTER_CLASS(TowerSp_LightningPowered);

struct TowerSp_LightningDouble final : Fixed {
  TowerSp_LightningDouble()
      : Fixed("[闪电塔]强力电击", "对[感电]敌人伤害翻倍，否则减少40%", {.tag = TowerTag::DoubleToE}) {}
};
REGISTER_CLASS(TowerSp_LightningDouble);

struct TowerSp_LTNanShiZi final : Fixed {
  TowerSp_LTNanShiZi() : Fixed("[沙漠之舟]南十字星", "强化激光为十字形，但伤害降低30%", {.tag = TowerTag::NanShiZi}) {}
};
REGISTER_CLASS(TowerSp_LTNanShiZi);

}  // namespace
