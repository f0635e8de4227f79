/*
 * Swings swords whose blows land on an animation frame and not at the moment of the attack. Both
 * items fix the aim when the animation starts and hand it to a frame event, which deals the damage
 * and, at the top level, sends out a projectile. The umbrella replaces the base update with its
 * own beat, while the spike sword lets the interval start a volley of stabs.
 */
#include "combat/projectiles/projectile.h"
#include "core/loop/period.h"
#include "core/sprite_animator.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kUmbrellaSwordParts("Item_umbrellaSword", {"_Attack", "_Attack2"});
const ItemParts kSpikeSwordParts("Item_spikeSword", {"", "_proj"});

const PoolKey kSwordWave{"Partical/Impact/SwordImpact"};

/// Keeps a beat of three: a sweep, a thrust and a rest. At the top level each blow sends out a wave.
class Item_umbrellaSword_script final : public Rouge_Item {
  static constexpr int kBeats = 3;
  static constexpr int kSweepHitFrame = 4;
  static constexpr int kThrustHitFrame = 2;
  static constexpr float kDrawnRange = 3.3f;
  /// Across and along, in ranges.
  static constexpr Vec2 kBlow{1 / 2.5f, 1 / 1.75f};
  static constexpr float kWaveLead = 0.2f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    spirate1 = GetComponent<Spirate_player>("_Attack");
    spirate2 = GetComponent<Spirate_player>("_Attack2");
  }

  void OnUpadate(float deltaTime) override {
    // The interval is the length of one beat, so a full cycle of two blows and a rest takes three
    // intervals.
    if (PeriodPassed(item_timer, deltaTime, interval)) Attack();
  }

  void Attack() {
    UpdateStat();
    if (atkMode == 0) Strike(spirate1, kSweepHitFrame);
    if (atkMode == 1) Strike(spirate2, kThrustHitFrame);
    // Advances after both tests, so one call strikes at most once. Mode 2 matches neither and is
    // the rest.
    atkMode = (atkMode + 1) % kBeats;
  }

  void Strike(Spirate_player* blow, int hitFrame) {
    const Vec2 dir = AutoDir(UserPosition(), item_range);
    const Vec2 spot = UserPosition() + dir * (item_range / 2);
    blow->node->SetRotation(StaticFunc::Euler(dir, 90));
    blow->Active(spot, item_range / kDrawnRange);
    // Spot and direction are captured here, so the blow lands where it was aimed even if the owner
    // walks on before the hit frame.
    blow->AddFrameEvent(hitFrame, {this, [this, spot, dir] { Attack2(spot, dir); }});
  }

  void Attack2(Vec2 spot, Vec2 dir) {
    const DmgInfoPtr record = CreateDmg();
    record->dmg_knockDir = dir;
    // The angle from up turns the box's long side along the blow. A range of 3.5 gives 1.4 across
    // and 2 along.
    HitAll(EnemiesInBox(spot, kBlow * item_range, StaticFunc::GetAngle(kUp, dir)), record);
    // The spot is half a range out, so the wave starts 0.2 beyond full range, at 3.5 for a range
    // of 3.3.
    if (IsMaxLevel()) PowerImpact(dir, spot + dir * (item_range / 2 + kWaveLead));
  }

  void PowerImpact(Vec2 dir, Vec2 start) {
    Projectile* wave = TakePooled<Projectile>(kSwordWave);
    wave->VerticalDmg = true;
    wave->InitProj(Flight{.start = start,
                          .direction = dir,
                          .dmg = Scaled(CreateDmg(), 0.5f),
                          .scale = 2,
                          .seconds = 3,
                          .speed = 15,
                          .aoe = true,
                          .lineLength = 1});
  }

  Spirate_player* spirate1 = nullptr;
  Spirate_player* spirate2 = nullptr;
  int atkMode = 0;
};

/// Draws back and stabs, through everything before and behind its owner. At the top level each stab shoots a thorn.
class Item_spikeSword_script final : public Rouge_Item {
  static constexpr int kStabGapMs = 200;
  static constexpr int kHitFrame = 8;
  /// How far behind the tip the thorn starts.
  static constexpr float kThornLag = 2;
  static constexpr float kThornBonus = 0.1f;

  void IntervalAction() override {
    if (item_proj <= 0) return;
    BusyFor(kStabGapMs);
    Volley(item_proj, kStabGapMs, [this] { Stab(); });
  }

  void Stab() {
    PlaySfx(Sfx::Claw, 0.54f);
    // Aims afresh for each stab, so a volley can turn from one enemy to another.
    const Vec2 dir = AutoDir(UserPosition(), item_range);
    Spirate_player* sword = GetComponent<Spirate_player>();
    sword->node->SetParent(user->node);
    StaticFunc::Changefoward(sword->node, dir, -90);
    sword->Play(UserPosition(), item_range);
    // Range and record are fixed as the stab starts, so later stat changes do not touch it. The
    // owner's position is read again when the hit frame comes.
    sword->AddFrameEvent(kHitFrame,
                         {this, [this, dir, range = item_range, record = CreateDmg()] { Attack(dir, range, record); }});
  }

  void Attack(Vec2 dir, float range, const DmgInfoPtr& record) {
    const Vec2 tip = UserPosition() + dir * range;
    // The line runs back from the tip through the owner. At size 1 and range 3 it goes from 3
    // ahead to 3 behind; a larger size lengthens the rear end.
    HitLine(tip, tip - dir * (2 * range * user->ActualSize()), record);
    if (!IsMaxLevel()) return;
    const DmgInfoPtr thorn =
        CreateDmg({.dmgBouns = kThornBonus, .knockBouns = kThornBonus, .damageType = DamageType::Melee});
    // The thorn has its own record, so clearing life steal here leaves the stab's untouched.
    thorn->lifeSteal = 0;
    Launch(PartKey("_proj"), {.startPos = tip - dir * kThornLag,
                              .direction = dir,
                              .dmginfo = thorn,
                              .spriteScale = 2,
                              .exsitTime = 2,
                              .speed = 10,
                              .LineAoe = true,
                              .SpriteRotateAngle = -90});
  }
};

}  // namespace

REGISTER_CLASS(Item_umbrellaSword_script);
REGISTER_CLASS(Item_spikeSword_script);
