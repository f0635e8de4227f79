/*
 * Throws things along arcs and lets them act when or where they come down. IntervalAction settles
 * the number and often the target, then either loops at once or spreads the throws over time with
 * Volley. Later effects run from callbacks that carry the landing place by value, so they need no
 * live target. The caltrops instead open their damage area at once and move its node to the
 * landing place.
 */
#include "combat/areas/area.h"
#include "combat/areas/explosion.h"
#include "combat/grid/grid_manager.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "combat/projectiles/projectile_factory.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kSpikedBallParts("Item_spikedBall", {""});
const ItemParts kFirecrackerParts("Item_firecracker", {"_obj", "_Hit"});
const ItemParts kMushroomParts("Item_mushroom", {"1", "2", "3", "4", "5"});

const PoolKey kCaltrops = PoolKey::FromBundle("SpikeArea");

/// Tosses balls that arc up and then fall through everything, off the bottom of the map.
class Item_spikedBall_script final : public Rouge_Item {
  static constexpr float kWidestAngle = 80, kFallSpeed = 10;

  void IntervalAction() override {
    static const Name kId = "Item_spikedBall";
    // One record serves all the balls of this toss.
    const DmgInfoPtr record = CreateDmgInfo();
    // Three units below the map's bottom edge, so the path ends out of the field.
    const float floor = GridCtrl::Instance()->MapLeftDown().y - 3;
    for (int k = 0; k < item_proj; ++k) {
      const Vec2 way = StaticFunc::GetDir(RandomFloat(-kWidestAngle, kWidestAngle));
      const float reach = RandomFloat(2, item_range);
      Projectile* ball = Projectile_Factory::Instance().CreateItemProj(kId);
      // The control point goes reach units along the drawn direction and twice that up. The end
      // point lies twice as far sideways, so the ball drifts evenly across while its height
      // follows the curve.
      ball->BezierPt1 = UserPosition() + way * reach + kUp * (2 * reach);
      ball->Proj_EndPoint = {UserPosition().x + way.x * 2 * reach, floor};
      ball->InitProj(Flight{.start = UserPosition(),
                            .dmg = record,
                            .path = ShotPath::bezier2,
                            .scale = 2,
                            .seconds = (ball->BezierPt1.y - floor) / kFallSpeed,
                            .speed = kFallSpeed,
                            .aoe = true,
                            .radius = item_range / 10 + 0.5f});
    }
  }
};
REGISTER_CLASS(Item_spikedBall_script);

/// Scatters crackers that lie for a while and then explode.
class Item_firecracker_script final : public Rouge_Item {
  static constexpr int kThrowGapMs = 100;
  static constexpr float kFuse = 3;

  /// One bought already at its top level throws more slowly but farther; one that grows to it gets a shorter fuse.
  void OnAdd() override {
    Rouge_Item::OnAdd();
    if (!IsMaxLevel()) return;
    // Only an item that is at its top level when added gets here. The bonuses are set after the
    // base call and take part in a later refresh, such as the one at the start of IntervalAction.
    IntervalBouns += 0.3f;
    RangeBouns += 0.35f;
  }

  void OnLevelUp() override {
    Rouge_Item::OnLevelUp();
    // Brings the fuse from 3 down to 2.5 seconds.
    if (IsMaxLevel()) exposionTime = -0.5f;
  }

  void IntervalAction() override {
    UpdateStat();
    // The spot is captured once, so the whole volley leaves from there even if the player walks
    // on.
    Volley(item_proj, kThrowGapMs, [this, from = UserPosition()] { Throw(from); });
  }

  void Throw(Vec2 from) {
    const Vec2 end = StaticFunc::GetRandomPos(from, 0, item_range);
    auto* cracker = GetComponent<Projectile_fireCrack, BezierAnimProj>("_obj");
    cracker->bombRange = item_range;
    cracker->bombTime = exposionTime + kFuse;
    // The landing place and range are copied at the throw, so later changes of item_range don't
    // alter this blast. Its damage record is made only when it goes off, apart from the one the
    // cracker carries.
    cracker->BombAction.Add({this, [this, end, range = item_range] {
                               Explode(PartKey("_Hit"), end, range, CreateDmg())->destoryTime = 0.5f;
                             }});
    cracker->Shoot({.start = from,
                    .end = end,
                    .height = RandomFloat(1.5f, 2) * item_range,
                    .dmg = CreateDmg(),
                    .faceForward = false});
  }

  /// Added to the fuse.
  float exposionTime = 0;
};
REGISTER_CLASS(Item_firecracker_script);

/// Lobs mushrooms of five kinds, all as likely. The black one hits harder, and the fiery one may leave burning ground.
class Item_mushroom_script final : public Rouge_Item {
  /// In the order of the draw.
  enum Kind { kBlack, kGreen, kFire, kIce, kThunder, kKinds };
  // Indexed by Kind. The suffixes run in another order than the kinds, so the two lists must be
  // changed together.
  static constexpr const char* kSuffixes[kKinds] = {"3", "2", "1", "5", "4"};
  static constexpr int blackmushroomRate = 20, greenmushroomRate = 20, firemushroomRate = 20, icemushroomRate = 20,
                       thundermushroomRate = 20;
  static constexpr int kThrowGapMs = 100, fireRate = 15;
  static constexpr float blackDmg = 1.5f, kHeadStart = 0.33f;

  void OnAdd() override {
    Rouge_Item::OnAdd();
    const int rates[kKinds] = {blackmushroomRate, greenmushroomRate, firemushroomRate, icemushroomRate,
                               thundermushroomRate};
    // Starting from zero makes the totals come out the same if this runs again. With the present
    // weights they are 20, 40, 60, 80 and 100.
    SumRate = 0;
    for (int kind = 0; kind < kKinds; ++kind) stat[kind] = SumRate += rates[kind];
  }

  void IntervalAction() override {
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    if (!enemy) {
      // With nobody in range the timer is set to a head start instead of a full new wait, so the
      // next look comes sooner.
      item_timer = kHeadStart;
      return;
    }
    // Only the enemy's position is kept, so the later throws still have a target if the enemy
    // moves or dies.
    const auto lob = [this, target = enemy->Position()] { Throw(target); };
    Volley(item_proj, kThrowGapMs, lob, kThrowGapMs);
  }

  /// The first kind whose running total of weights passes the roll.
  int DrawKind() const {
    // A roll of 45 passes over 20 and 40 and stops at 60, which is kFire. The loop ends at the
    // last kind at the latest, so even a roll equal to SumRate stays within the array.
    const int roll = RandomInt(0, SumRate);
    int kind = 0;
    while (kind < kKinds - 1 && stat[kind] <= roll) ++kind;
    return kind;
  }

  // The start is read at each throw, so the volley follows a walking player. The bonus for the
  // black kind is its factor less one, 0.5, and the others get 0.
  void Throw(Vec2 target) {
    const int kind = DrawKind();
    auto* mushroom = GetComponent<BezierAnimProj>(kSuffixes[kind]);
    mushroom->Shoot({.start = UserPosition(),
                     .end = target,
                     .height = 0.75f * item_range,
                     .dmg = CreateDmg({.dmgBouns = kind == kBlack ? blackDmg - 1 : 0}),
                     .baseScale = 2,
                     .radius = item_range / 4,
                     .aoe = true,
                     .faceForward = false});
    // The kind and target are copied into the callback, because it runs after this call has
    // returned.
    mushroom->DieAction.Add({this, [=, this] { Land(target, kind); }});
    PlaySfx(Sfx::Throw, 0.5f);
  }

  void Land(Vec2 target, int kind) {
    if (kind != kFire) return ShowShockwave(target, item_range / 5, 0.5f, true);
    // The division is between whole numbers, so a base damage of 20 gives 3, while 5 would give 0
    // and is raised to 1.
    if (CheckBool(fireRate)) CreateFireArea(std::max(1, item_baseDmg / 6), 3, item_range / 6, fireRate / 5, target, 3);
  }

  /// Running totals of the weights, in the order of the kinds.
  int stat[kKinds] = {};
  int SumRate = 0;
};
REGISTER_CLASS(Item_mushroom_script);

/// Strews caltrops that hurt for ten seconds where they land.
class Item_spike_script final : public Rouge_Item {
  void IntervalAction() override {
    UpdateStat();
    for (int k = 0; k < item_proj; ++k) {
      // The area's delay and the flight share this draw, so that each lands about when its delay
      // ends: a delay of 1 second goes with a flight of 1.1.
      const float delay = RandomFloat(0.9f, 1.1f);
      const Area* caltrops = OpenArea(kCaltrops, UserPosition(),
                                      {.area_creater = this,
                                       .area_range = item_range,
                                       .area_duration = 10,
                                       .area_delay = delay,
                                       .area_dmg_info = Scaled(CreateDmg(), 1, 0),
                                       .area_dmg_interval = 0.1f});
      const Vec2 end = StaticFunc::GetRandomPos(UserPosition(), 0.1f, 4 * item_range);
      // The middle of the way, raised by 3 to 5 units, shapes the arc.
      const Vec2 top = (UserPosition() + end) / 2.f + kUp * RandomFloat(3, 5);
      StaticFunc::DoBezierMove(caltrops->node, top, end, delay + 0.1f, false, RandomInt(720, 960));
    }
  }
};
REGISTER_CLASS(Item_spike_script);

// Names that templates may carry; they are no items.
class Item_frisbee_script final : public Component {};
class Item_landmine_script final : public Component {};
REGISTER_CLASS(Item_frisbee_script);
REGISTER_CLASS(Item_landmine_script);

}  // namespace
