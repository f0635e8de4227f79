/*
 * Lets a player man a ballista by standing near it, then charges and fires fans of arrows at an
 * enemy in range. `OnUpdate` works in two phases that share `timer`: first the seconds stood near
 * it, then the charge toward a volley. `Man` and `Leave` switch between them and must stay paired,
 * because one takes movement speed and the other gives it back. A full charge with a target starts
 * the tween sequence in `Shoot`, which calls `Volley` partway through.
 */
#include "combat/feedback/indicators.h"
#include "combat/projectiles/projectile.h"
#include "core/geometry/static_func.h"
#include "core/sprite_animator.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

namespace {

const Name kUpdateTag = "Objs";
const PoolKey kArrow{"Projectile/Projectile_arrow/Projectile_arrow"};

/// A ballista that stands on a map. A player who stays on it mans it, and it fires volleys by the player's own stats.
class Ballista_Stand final : public Component, public IUpdate {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(atkRange, range, activeTimer, atkTimer, atkBouns, BaseAtk, BaseKnock, BaseCrit, BaseCritDmg, precing);
    // Both are divisors of the shares that the rings show.
    fields.Check(activeTimer > 0 && atkTimer > 0, "atkTimer", "and activeTimer must be above 0");
  }

  void OnStart() override {
    pos = node->Position();
    circle_ = StaticFunc::SpawnCircleIndicator(pos, kPermanent, 0, kGoldRing);
    // Without a circle the updates never start, which is why `ShowRange` and `ShowCharge` use it
    // untested.
    if (!circle_) return;
    ShowCharge(0);
    StartUpdating(kUpdateTag, this);
  }

  void OnUpdate(float deltaTime) override {
    // Everything below reaches the player through `Player()`, which dereferences the pointer.
    if (!GameMgr::Instance().player) return;
    const bool standingOnIt = StaticFunc::PlayerIsInRange(pos, range);
    if (active) return standingOnIt ? Charge(deltaTime) : Leave();
    // Progress drains as fast as it builds: 0.3 seconds on and 0.1 off leaves 0.2. It stops at 0,
    // so time spent away is no debt.
    timer = std::max(0.f, timer + (standingOnIt ? deltaTime : -deltaTime));
    ShowRange(Clamp01(timer / activeTimer));
    if (timer >= activeTimer) Man();
  }

 private:
  static constexpr float kPermanent = -1;
  static constexpr int kGoldRing = 2;

  static Rouge_Player& Player() { return *GameMgr::Instance().player; }
  static void ChangeSpeed(int change) { Player().m_baseStat->ChangeTempStatValue(StatName::stat_move_speed, change); }

  // The range is a radius and the scale a width, hence the doubling: a full share of 8 gives 16.
  void ShowRange(float share) const { circle_->node->SetScale(share * atkRange * 2); }
  void ShowCharge(float share) const { circle_->image->node->SetScale(share); }

  void Man() {
    constexpr int kSlowing = 200;
    // Enough to walk off again.
    constexpr int kLeastSpeed = 100;
    active = true;
    timer = 0;
    // An attack speed of 1 charges at 1.5. It is read only here, so later changes count from the
    // next manning.
    atkSpd = std::clamp(Player().AttackSpeed() * 0.5f + 1, 0.5f, 2.f);
    // A speed of 250 loses 150, 400 loses the full 200, and 80 loses nothing. The amount is stored
    // so that `Leave` returns exactly this, even if the stat has changed since.
    speedTaken_ = std::clamp(Player().Stat(StatName::stat_move_speed) - kLeastSpeed, 0, kSlowing);
    ChangeSpeed(-speedTaken_);
  }

  void Leave() {
    active = false;
    timer = 0;
    ShowRange(0);
    ShowCharge(0);
    ChangeSpeed(speedTaken_);
  }

  void Charge(float deltaTime) {
    constexpr float kReloadCharge = 0.5f;
    timer += atkSpd * deltaTime;
    // Negative while reloading, when the ring simply stays empty.
    if (timer >= 0) ShowCharge(Clamp01(timer / atkTimer));
    if (timer < atkTimer) return;
    const Collider* target = StaticFunc::GetEnemyAroundPoint(pos, atkRange);
    if (!target) {
      // Half the charge is kept, so the next search comes after another half charge instead of on
      // every frame.
      timer = atkTimer / 2;
      return;
    }
    // Leaves the timer near -0.5, so with the default of 2 later volleys need 2.5 of charge, and
    // only the first after manning needs 2.
    timer -= atkTimer + kReloadCharge;
    ShowCharge(0);
    Shoot(Normalized(target->node->Position() - pos));
  }

  // The aim is fixed when the turn starts. The arrows leave 0.35 seconds later, after turn and
  // recoil, toward where the target was. `Leave` doesn't stop the sequence, so a volley already
  // begun is still fired.
  void Shoot(Vec2 aim) {
    constexpr float kTurnSeconds = 0.2f;
    constexpr float kRecoil = 0.5f, kRecoilSeconds = 0.15f;
    Sequence(this)
        .Append(TweenRotate(node, StaticFunc::Euler(aim, 0), kTurnSeconds))
        .Call({this, [this] { node->Get<Spirate_player>()->ChangeTag(SpriteType::Attack); }})
        .Append(TweenMove(node, pos - aim * kRecoil, kRecoilSeconds))
        .Call({this, [this, aim] { Volley(aim); }})
        .Append(TweenMove(node, pos, kRecoilSeconds));
  }

  void Volley(Vec2 aim) const {
    constexpr int kMostArrows = 6;
    constexpr float kFanDegrees = 10;
    constexpr float kFlightSeconds = 0.5f;
    constexpr float kOvershoot = 1.25f;

    // A projectile stat of 0 gives 1 arrow, 4 gives 3, and 10 or more gives 6.
    const int count = std::clamp(Player().ProjCount() / 2 + 1, 1, kMostArrows);
    for (int i = 0; i < count; ++i) {
      const Vec2 direction = StaticFunc::GetScatterDir(aim, i, count, kFanDegrees);
      // Rolled for each arrow, so one volley can mix critical and normal hits.
      ProjectileInfo arrow{.startPos = pos,
                           .direction = direction,
                           .dmginfo = RollHit(direction),
                           .precing = precing + Player().ProjPrecing()};
      // At the default range this is 8 * 1.25 / 0.5 = 20 units a second, so an arrow flies 10
      // units, a quarter beyond the search range.
      arrow.SetProjSpeed(atkRange * kOvershoot / kFlightSeconds, kFlightSeconds);
      Launch(kArrow, arrow);
    }
  }

  DmgInfoPtr RollHit(Vec2 direction) const {
    const Rouge_Player& player = Player();
    const bool crit = player.CritChance() + BaseCrit > RandomInt(0, 100);
    // With 10 attack the defaults give 10 + 22 = 32. A critical hit with a player bonus of 0.5
    // multiplies that by 0.5 + 1.5, giving 64.
    const float damage = (atkBouns * player.Attack() + BaseAtk) * (crit ? player.CritDmg() + BaseCritDmg : 1);
    DmgInfoPtr hit = NewDmgInfo(Cut(damage), crit, player.KncokBack + BaseKnock, DamageType::Minion, nullptr, true, 1);
    hit->dmg_knockDir = direction;
    return hit;
  }

  float atkRange = 8;
  /// How near the player must stay, and for how many seconds, to man it.
  float range = 1;
  float activeTimer = 0.5f;
  /// The charge that a volley needs.
  float atkTimer = 2;
  float atkBouns = 1;
  int BaseAtk = 22;
  float BaseKnock = 2;
  // Percentage points on top of the player's own chance.
  int BaseCrit = 15;
  float BaseCritDmg = 1.5f;
  int precing = 10;

  /// Where it rests; the node recoils from there.
  Vec2 pos = kZero;
  circleIndicator* circle_ = nullptr;
  bool active = false;
  /// The progress of manning it, and then the charge.
  float timer = 0;
  float atkSpd = 1;
  // What `Man` took and `Leave` owes back.
  int speedTaken_ = 0;
};
REGISTER_CLASS(Ballista_Stand);

}  // namespace
