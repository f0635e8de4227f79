/*
 * Five kinds of tower that attack with arrows, curving crescents, shells, stones and fireballs.
 * Shoot is the entry to each: some pick a target and launch from there, while the others return
 * CheckAttack() and fire from their ATTACK override, which is given a direction. Shots that leave
 * later go through After, animation frames or tweens, with handlers that carry copies of what they
 * need. Damage records come from the tower's CreateDmgInfo, and a projectile from the pool is used
 * only after a null check.
 */
#include "combat/feedback/particles.h"
#include "combat/projectiles/ball_projectiles.h"
#include "combat/projectiles/lobbed_projectiles.h"
#include "core/geometry/directions.h"
#include "core/loop/timers.h"
#include "core/sprite_animator.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "items/item/targets.h"
#include "tower/kinds/tower_shots.h"
#include "tower/mode/tower_panel.h"
#include "tower/tower.h"

namespace {

// Speed and seconds keep their defaults of 1, so a shell covers one tower range in its one second.
// At a range of 6 the burst has a radius of 2. FireShell keeps a reference to this, which is why
// it lives at namespace scope.
const Shell kCannonShell{.look = PoolKey::FromBundle("Tower_cannonProj"),
                         .burstLook = PoolKey::FromBundle("Tower_cannonProjHit"),
                         .scale = 4,
                         .splash = 1 / 3.f};

const PoolKey kCrescent = PoolKey::FromBundle("Tower_bloodMoonProj");
const PoolKey kStone = PoolKey::FromBundle("Tower_stoneProj");
const PoolKey kCrash = PoolKey::FromBundle("Tower_stoneProjHit");
const PoolKey kFireBall{"Rouge_Item/Item_fireBall/Item_fireBall"};
/// The class is made by the tower's id, so this is the one its arrows take.
const PoolKey kArrow = PoolKey::FromBundle("Tower_arrowProj");

/// Rains arrows on enemies picked at random.
class Tower_arrow final : public Tower {
  bool Shoot() override {
    constexpr int kGapMs = 20;
    const bool atBoss = CheckAtkBossFirst();
    const Targets found = EnemiesInCircle(mVec, actualRange(), kMostTargets);
    // With the boss as target the circle may be empty. The other branch draws from the list, so it
    // must hold something by then.
    if (!atBoss && found.empty()) return NoTarget();

    for (int i = 0; i < bulletCount; ++i) {
      if (atBoss) {
        // Arrow i leaves i * 20 ms after the attack, so five arrows span 80 ms. TheBoss() is asked
        // again as each one leaves.
        After(i * kGapMs, {this, [this] { Loose(TheBoss(), kBossFactor); }});
      } else {
        // The list is copied into each handler because the local is gone when the handler runs.
        // The draw also happens then, once for each arrow, so one volley can spread over several
        // enemies or hit the same one twice.
        After(i * kGapMs, {this, [this, found] { Loose(found[RandomInt(0, found.size())], 1); }});
      }
    }
    return true;
  }

  void Loose(const Entity* target, float factor) {
    constexpr float kScatter = 0.25f;
    // Each axis is drawn on its own, so arrows aim into a square half a unit wide around where the
    // target is at the moment of loosing.
    const Vec2 miss{RandomFloat(-kScatter, kScatter), RandomFloat(-kScatter, kScatter)};
    LobArrow(*this, kArrow, target->node->Position() + miss, CreateDmgInfo(factor), true);
  }
};
REGISTER_CLASS(Tower_arrow);

/// Throws spinning crescents on curves, at enemies and at their shots.
class Tower_bloodMoon final : public Tower {
  bool Shoot() override {
    if (CheckAtkBossFirst()) {
      for (int i = 0; i < bulletCount; ++i) Throw(TheBoss(), kBossFactor);
      return true;
    }
    const Targets found = EnemiesAndShotsInCircle(shootPos, actualRange(), kMostTargets);
    if (found.empty()) return NoTarget();
    for (int i = 0; i < bulletCount; ++i) Throw(found[RandomInt(0, found.size())], 1);
    return true;
  }

  // Draws a size and flips its sign about half the time. EitherWay(2, 4) gives -4 to -2 or 2 to 4,
  // so the result never comes near zero, which would flatten the curve.
  static float EitherWay(float least, float most) {
    const float amount = RandomFloat(least, most);
    return RandomInt(0, 100) < 50 ? -amount : amount;
  }

  void Throw(const Entity* target, float factor) {
    auto* crescent = TakePooled<Projectile>(kCrescent);
    if (!crescent) return;

    const Vec2 aim = AimAt(shootPos, target);
    const float aside = EitherWay(2, 4);
    const float ahead = EitherWay(1, 3);
    crescent->Proj_StartPoint = shootPos;
    // The control point that bends the path. With a unit aim, aside 3 and ahead -2 put it 3 units
    // across the line of fire and 2 units behind the muzzle. Both are drawn anew for each
    // crescent, so several thrown at one target take different curves.
    crescent->BezierPt1 = shootPos + Rotated(aim, 90) * aside + aim * ahead;
    crescent->Proj_EndPoint = target->node->Position();
    crescent->Proj_Self_Rotate = true;
    crescent->Proj_Self_RotateSpd = 1440;
    crescent->InitProj(Flight{.start = shootPos,
                              .direction = aim,
                              .dmg = CreateDmgInfo(factor),
                              .path = ShotPath::bezier2,
                              .scale = 3,
                              .pierce = 10,
                              .seconds = 1,
                              .speed = 10,
                              .radius = 0.5f});
  }
};
REGISTER_CLASS(Tower_bloodMoon);

/// Fires bursting shells from one, two or four barrels.
class Tower_cannon final : public AnimatedTower {
  bool Shoot() override { return CheckAttack(); }

  void ATTACK(Vec2 dir) override {
    constexpr int kFrontFrame = 2, kOthersFrame = 3;
    Animator()->node->SetRotation(StaticFunc::Euler(dir, 0));
    AttackAtFrame(kFrontFrame, {this, [this, dir] { ShootProj(dir); }});
    // Level 1 has only the front barrel, level 2 adds the rear one, and level 3 the two sides,
    // which makes four. The extra barrels fire a frame after the front one. The direction is
    // captured by value, as ATTACK has returned by then.
    if (Level > 1) Animator()->AddFrameEvent(kOthersFrame, {this, [this, dir] { FireOtherBarrels(dir); }});
  }

  void FireOtherBarrels(Vec2 dir) {
    ShootProj(-dir);
    if (Level < 3) return;
    ShootProj(Rotated(dir, 90));
    ShootProj(Rotated(dir, -90));
  }

  void ShootProj(Vec2 dir) { FireShell(*this, kCannonShell, shootPos, dir, 1); }
};
REGISTER_CLASS(Tower_cannon);

/// Turns its arm, and lobs a stone at where the target stood.
class Tower_stone final : public AnimatedTower {
  bool Shoot() override {
    constexpr float kTurnSeconds = 0.33f;
    constexpr int kThrowFrame = 7;
    constexpr float kSplashShare = 1 / 2.25f;
    const Entity* target = Target();
    if (!target) return NoTarget();

    // End point, splash and damage are fixed before the arm turns, so the stone falls where the
    // target stood at the start of the attack, and nothing later needs the target. A range of 4.5
    // gives a splash of 2.
    const Handler<> release{this, [this, end = target->node->Position(), splash = actualRange() * kSplashShare,
                                   record = CreateDmgInfo(1)] { Throw(end, splash, record); }};
    Spirate_player* arm = Animator();
    arm->ChangeTag(SpriteType::Attack);
    // The throw waits for the turn, and atkTimer is shifted by the same time.
    atkTimer -= kTurnSeconds;
    // The throw's frame event is added only when the turn has ended, so the stone can't leave
    // while the arm still points elsewhere.
    TweenRotate(arm->node, StaticFunc::Euler(AimAt(shootPos, target), 0), kTurnSeconds)
        .Then({this, [arm, release] { arm->AddFrameEvent(kThrowFrame, release); }});
    return true;
  }

  void Throw(Vec2 end, float splash, const DmgInfoPtr& record) const {
    constexpr float kSpeed = 10, kLeastSeconds = 0.05f;
    constexpr int kMostHit = 50;
    auto* stone = TakePooled<BezierAnimProj>(kStone);
    if (!stone) return;

    const float way = Distance(shootPos, end);
    // Height and time grow with the distance: 5 units give a height of 1.5 to 2.5 and half a
    // second. The least time keeps a target right at the muzzle from giving a flight of zero
    // length.
    stone->Shoot({.start = shootPos,
                  .end = end,
                  .height = RandomFloat(0.3f, 0.5f) * way,
                  .seconds = std::max(way / kSpeed, kLeastSeconds),
                  .baseScale = 2,
                  .radius = splash,
                  .faceForward = false});
    const auto crash = [end, splash, record] {
      ParticalCreater::CreateSprite(kCrash, end, 2 * splash);
      HitCircle(end, splash, record, kMostHit);
    };
    // The flight itself is given no damage record; the harm is done by HitCircle when the stone's
    // DieAction runs. The handler belongs to the stone and uses no member of the tower.
    stone->DieAction.Add({stone, crash});
  }
};
REGISTER_CLASS(Tower_stone);

/// Sends a string of fireballs, which may burn and may split.
class Tower_fire final : public Tower {
  bool Shoot() override { return CheckAttack(); }

  void ATTACK(Vec2 dir) override {
    constexpr int kGapMs = 150;
    // A range of 5 at ScaleMult 1 gives a radius of 2, or 2.5 with BigFireBall. A larger ScaleMult
    // divides the radius by as much.
    const float radius =
        actualRange() / 2.5f / TowerModPanelCtrl::Instance()->ScaleMult * (Has(TowerTag::BigFireBall) ? 1.25f : 1);
    // The plan shared by the whole string. ApplyBuff is rolled once here, so either all its balls
    // carry it or none do. Start and damage are left out, since Send fills them in for each ball.
    const BallFlight flight{.direction = dir,
                            .speed = 12,
                            .seconds = 2,
                            .radius = radius,
                            .ApplyBuff = TowerRoll(SpecialRate),
                            .hitEffect = PoolKey{"Rouge_Item/Item_fireBall/Item_fireBallHit"}};
    for (int i = 0; i < bulletCount; ++i) After(i * kGapMs, {this, [this, flight] { Fire(flight); }});
  }

  void Fire(const BallFlight& flight) {
    constexpr int kSplitChance = 25;
    Proj_FireBall* ball = Send(flight, shootPos, 1);
    // The roll is made for each ball at launch, not when it explodes, and only for a tower that
    // has the tag.
    if (!ball || !Has(TowerTag::FireBallSpread) || !TowerRoll(kSplitChance)) return;
    ball->OnExplosionAction.Add({this, [this, flight](Vec2 where) { Split(flight, where); }});
  }

  // Two parts leave one degree to either side of the ball's direction, each with 0.34 of the
  // damage factor; a radius of 2.2 becomes 1. They go through Send and not Fire, so they get no
  // split handler and can't split again.
  void Split(const BallFlight& whole, Vec2 where) {
    for (const float turn : {1.f, -1.f}) {
      BallFlight part = whole;
      part.direction = Rotated(whole.direction, turn);
      part.speed = 8;
      part.radius /= 2.2f;
      Send(part, where, 0.34f);
    }
  }

  // Takes the flight by value, so filling it in leaves the caller's plan unchanged. Returns null
  // if the pool gives no ball, and Fire relies on that before it adds a handler.
  Proj_FireBall* Send(BallFlight flight, Vec2 start, float factor) {
    flight.start = start;
    flight.dmg = CreateDmgInfo(factor);
    auto* ball = TakePooled<Proj_FireBall>(kFireBall);
    if (ball) ball->Init(flight);
    return ball;
  }
};
REGISTER_CLASS(Tower_fire);

}  // namespace
