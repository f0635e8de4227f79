/*
 * Three towers that turn to their target, recoil and fire: a ballista with a fan of bolts, and two
 * turrets, for shells and beams, on a common base class. Each ATTACK builds a sequence of tweens
 * and hangs the volley on a time within it. VolleyFactor sets the damage of a volley, and
 * FiresAgain decides whether a second one follows.
 */
#include "combat/lasers/lasers.h"
#include "combat/projectiles/projectile.h"
#include "core/geometry/directions.h"
#include "core/sprite_animator.h"
#include "engine/tween/tween.h"
#include "tower/kinds/tower_shots.h"
#include "tower/tower.h"

namespace {

// At a range of 4 the shell flies 8 units a second for 0.55 seconds, so it gets 4.4 units far,
// slightly past the range, and bursts over 0.8.
const Shell kMk1Shell{.look = PoolKey::FromBundle("Tower_mk1Proj"),
                      .burstLook = PoolKey::FromBundle("Tower_mk1ProjHit"),
                      .scale = 0.3f,
                      .speed = 2,
                      .splash = 0.2f,
                      .seconds = 0.55f};

const PoolKey kBolt{"Projectile/Projectile_arrow/Projectile_arrow"};
const PoolKey kBeam = PoolKey::FromBundle("Tower_laserTankProj");

// The double shot weakens every volley, for the chance of a second.
float VolleyFactor(const Tower& tower) { return tower.specialTags.contains(TowerTag::Double) ? 0.75f : 1; }
// Rolls anew on each call, so ask once per attack and keep to the answer. Towers without the tag
// never roll.
bool FiresAgain(const Tower& tower) { return tower.specialTags.contains(TowerTag::Double) && TowerRoll(25); }

/// A ballista, which looses its bolts in a fan.
class Tower_bTower final : public AnimatedTower {
  void OnBulid(Node* baseObject) override {
    AnimatedTower::OnBulid(baseObject);
    // Read while the bows are still at rest. Draw moves them, and a rest point read in mid-recoil
    // would let a bow drift a little with each shot.
    for (int i = 0; i < TowerScobj::kLooks; ++i) orignalOff[i] = node->Child(i)->Child(0)->LocalPosition();
  }

  bool Shoot() override { return CheckAttack(); }

  void ATTACK(Vec2 dir) override {
    const Sequence first = Draw(dir);
    // The second draw is queued behind the first, so the two don't pull the same bow at once.
    if (FiresAgain(*this)) first.Call({this, [this, dir] { Draw(dir); }});
  }

  Sequence Draw(Vec2 dir) {
    constexpr float kTurnSeconds = 0.1f, kRecoil = 0.15f, kRecoilSeconds = 0.05f;
    constexpr int kLooseFrame = 2;
    Node* bow = Animator()->node;
    const Vec2 rest = orignalOff[Level - 1];
    const Handler<> volley{this, [this, dir, factor = VolleyFactor(*this)] { Volley(dir, factor); }};
    // The turn takes 0.1 seconds and the recoil 0.05 each way. CallAt counts from the start of the
    // sequence, so the attack animation is started during the turn, and the bolts leave at its
    // frame 2.
    return Sequence(this)
        .Append(TweenLocalRotate(bow, StaticFunc::Euler(dir, 0), kTurnSeconds))
        .Append(TweenLocalMove(bow, rest - dir * kRecoil, kRecoilSeconds))
        .CallAt(kRecoilSeconds, {this, [this, volley] { AttackAtFrame(kLooseFrame, volley); }})
        .Append(TweenLocalMove(bow, rest, kRecoilSeconds));
  }

  void Volley(Vec2 dir, float factor) {
    const bool scatters = Has(TowerTag::Scattor);
    // The flag adds as 0 or 1: with a bulletCount of 3 the tag makes it four bolts.
    for (int i = 0; i < bulletCount + scatters; ++i) {
      Launch(kBolt, Flight{.start = shootPos,
                           .direction = StaticFunc::GetScatterDir(dir, i, bulletCount, scatters ? 25 : 15),
                           .dmg = CreateDmgInfo(factor),
                           .scale = 3,
                           .speed = 33,
                           .aoe = true});
    }
  }

  /// Where each level's bow rests.
  std::array<Vec2, TowerScobj::kLooks> orignalOff{};
};
REGISTER_CLASS(Tower_bTower);

/// A tower whose whole look turns, and recoils as it fires.
class TurretTower : public Tower {
 protected:
  /// The seconds into an attack at which its volleys leave.
  TurretTower(float first, float second) : firstAt_(first), secondAt_(second) {}
  // Runs from the sequence at each firing time, with the direction and factor that were fixed when
  // the attack began.
  virtual void Volley(Vec2 dir, float factor) = 0;

 private:
  bool Shoot() override { return CheckAttack(); }

  void ATTACK(Vec2 dir) override {
    constexpr float kTurnSeconds = 0.2f, kRecoil = 0.5f, kRecoilSeconds = 0.15f;
    // Recoil is measured from this fixed point and not from where the look is now, so repeated
    // attacks don't push it away.
    const Vec2 rest = kDown * 0.2f;
    const Sequence attack = Sequence(this).Append(TweenLocalRotate(Look(), StaticFunc::Euler(dir, 0), kTurnSeconds));
    // Capturing by reference works because fireAt is called only within ATTACK. The handler inside
    // runs later, so it copies the direction and the factor.
    const auto fireAt = [&](float seconds) {
      attack.Append(TweenLocalMove(Look(), rest - dir * kRecoil, kRecoilSeconds))
          .Append(TweenLocalMove(Look(), rest, kRecoilSeconds))
          .CallAt(seconds, {this, [this, dir, factor = VolleyFactor(*this)] { Volley(dir, factor); }});
    };
    fireAt(firstAt_);
    // The turn ends at 0.2 seconds, the first recoil runs to 0.5 and the second to 0.8. Both
    // firing times must fall in their own recoil: 0.31 and 0.62 do.
    if (FiresAgain(*this)) fireAt(secondAt_);
  }

  float firstAt_, secondAt_;
};

/// Fires a shell from each muzzle; those are its look's children.
class Tower_mk1 final : public TurretTower {
 public:
  Tower_mk1() : TurretTower(0.31f, 0.62f) {}

 private:
  void Volley(Vec2 dir, float factor) override {
    // Every child of the look fires a full shell, so a child added for decoration would shoot too.
    for (const Node* muzzle : Look()->Children()) FireShell(*this, kMk1Shell, muzzle->Position(), dir, factor);
  }
};
REGISTER_CLASS(Tower_mk1);

/// Fires a beam through all that is in line, or a cross of two.
class Tower_laserTank final : public TurretTower {
 public:
  Tower_laserTank() : TurretTower(0.36f, 0.66f) {}

 private:
  void Volley(Vec2 dir, float factor) override {
    constexpr float kCrossCost = 0.3f, kMuzzle = 0.5f;
    const Vec2 turret = Look()->Position();
    if (Has(TowerTag::NanShiZi)) {
      // The cost is subtracted, not multiplied, and applies to both beams: 1 becomes 0.7, and 0.75
      // becomes 0.45.
      factor -= kCrossCost;
      const Vec2 side = Rotated(dir, 90);
      // The crossing beam starts half a range ahead and half a range aside, and runs back across
      // for a full range. At a range of 4 it goes from 2 units on one side to 2 on the other, with
      // its middle on the line of aim.
      Fire(turret + (side + dir) * (actualRange() / 2), -side, factor);
    }
    Fire(turret + dir * kMuzzle, dir, factor);
  }

  void Fire(Vec2 start, Vec2 dir, float factor) {
    auto* laser = TakePooled<CustomLaser>(kBeam);
    if (!laser) return;
    laser->Init({.start = start, .direction = dir, .length = actualRange(), .dmg = CreateDmgInfo(factor)});
    laser->SetMat(1, 20);
  }
};
REGISTER_CLASS(Tower_laserTank);

}  // namespace
