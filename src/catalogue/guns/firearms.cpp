/*
 * Guns that share one cycle of firing and reloading. `Firearm` owns the frame update: while loaded
 * it passes time to the subclass, whose `IntervalAction` aims and starts a kick, and the shot
 * leaves from a callback at the far end of that kick. The subclass counts its rounds down and
 * calls `Reload`, after which the base counts the time, refills the magazine and calls
 * `OnReloaded`. A subclass must call `Hold` in its `OnAdd`, because the kicks, shots and twirl use
 * the pointers it sets.
 */
#include "catalogue/guns/held_gun.h"
#include "combat/projectiles/projectile.h"
#include "core/loop/period.h"
#include "core/loop/update_loop.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "items/item/item_parts.h"
#include "items/item/item_script.h"

namespace {

const ItemParts kPistolParts("Item_Pistol", {"", "_bullet"});
const ItemParts kGatlinParts("Item_Gatlin", {"", "_bullet"});
const ItemParts kShootGunParts("Item_shootGun", {"", "_bullet"});

/// A gun at the owner's side that empties a magazine, and twirls while it reloads. While it is `busy`, the reload
/// waits.
class Firearm : public Rouge_Item {
 protected:
  struct Magazine {
    int rounds = 0;
    int roundsPerLevel = 0;
    /// Degrees a second.
    float twirl = 0;
  };

  // The gun starts with the base rounds; the share for levels comes with the first refill.
  explicit Firearm(const Magazine& magazine) : bullet(magazine.rounds), magazine_(magazine) {}

  /// The gun's first child is its muzzle, whose particles are the flash.
  void Hold(Node* heldGun, AudioSource* sound) {
    gun = heldGun;
    shootPoint = gun->ChildAs<ParticleSystem>(0);
    audio = sound;
  }

  // Final, so that no subclass can bypass the reload. Subclasses change what happens between
  // reloads through `TickLoaded`.
  void OnUpadate(float deltaTime) final {
    if (busy) return;
    if (!Reloading()) return TickLoaded(deltaTime);
    gun->Rotate(magazine_.twirl * deltaTime);
    reloadTimer -= deltaTime;
    widget.ShowCountdown(reloadTimer, reloadTime);
    if (Reloading()) return;
    // The count is set and not added to, so whatever was left, even below zero, is forgotten. For
    // the pistol, an `item_levelup()` of 2 gives 30 + 20 * 2 = 70.
    bullet = magazine_.rounds + magazine_.roundsPerLevel * item_levelup();
    OnReloaded();
  }
  virtual void TickLoaded(float deltaTime) { Rouge_Item::OnUpadate(deltaTime); }
  virtual void OnReloaded() {}

  // Both are needed: one runs down, while the other keeps the full length for the countdown.
  void Reload(float seconds) { reloadTimer = reloadTime = seconds; }
  bool Reloading() const { return reloadTimer > 0; }

  /// Jerks the gun back from `rest`, fires, and brings it home. Each way takes `seconds`.
  Sequence Kick(const Sequence& sequence, Vec2 rest, Vec2 back, float seconds, Handler<> fire) const {
    sequence.Append(TweenLocalMove(gun, rest + back, seconds))
        .Call(std::move(fire))
        .Append(TweenLocalMove(gun, rest, seconds));
    ObjectUpdateMgr::Instance()->AddSequence(sequence);
    return sequence;
  }

  void Bang(float volume = 1) const {
    PlaySound(volume);
    shootPoint->Play();
  }

  Vec2 Muzzle() const { return shootPoint->node->Position(); }
  PoolKey Bullet() { return PartKey("_bullet"); }

  Node* gun = nullptr;
  /// The rounds that are left.
  int bullet = 0;

 private:
  Magazine magazine_;
  ParticleSystem* shootPoint = nullptr;
  float reloadTime = 0;
  float reloadTimer = 0;
};

/// Fires bursts at the nearest enemy. A burst that runs out of targets keeps its last aim.
class Item_Pistol_script final : public Firearm {
 public:
  Item_Pistol_script() : Firearm({.rounds = 30, .roundsPerLevel = 20, .twirl = 1080}) {}

 private:
  static constexpr Vec2 kRest{0.4f, 0};
  static constexpr float kScale = 1.5f;
  static constexpr float kReloadSeconds = 3;
  static constexpr int kShotGapMs = 100;
  static constexpr int kPausePerShotMs = 110;
  static constexpr float kKick = 0.2f;
  static constexpr float kKickSeconds = 0.033f;

  void OnAdd() override {
    Firearm::OnAdd();
    Node* pistol = AttachPrefab(kRest, kScale);
    Hold(pistol, pistol->ChildAs<AudioSource>(1));
    UpdateStat();
  }

  void OnReloaded() override { UpdateStat(); }

  void IntervalAction() override {
    dir = kZero;
    // Five shots keep the gun busy for 550 ms against 500 ms of gaps, so the next burst waits for
    // this one.
    BusyFor(item_proj * kPausePerShotMs);
    Volley(item_proj, kShotGapMs, [this] { PullTrigger(); });
  }

  void PullTrigger() {
    // The magazine may run dry in the middle of a burst, and the pulls that remain then do
    // nothing.
    if (bullet <= 0) return;
    if (const Entity* enemy = NearestEnemy(gun->Position(), item_range)) dir = AimAt(gun->Position(), enemy);
    // No target has been found since the burst began, so there is no aim to keep. The round is not
    // spent.
    if (dir == kZero) return;
    PointGun(gun, dir);
    // The round is counted in `Shoot`, 33 ms later. That is before the next pull, 100 ms on, which
    // therefore sees the new count.
    Kick(Sequence(this), kRest, -kKick * dir, kKickSeconds, {this, [this, aim = dir] { Shoot(aim); }});
  }

  void Shoot(Vec2 aim) {
    Launch(Bullet(), Flight{.start = Muzzle(), .direction = aim, .dmg = CreateDmg(), .seconds = 2, .speed = 20});
    Bang(0.5f);
    if (--bullet <= 0) Reload(kReloadSeconds);
  }

  Vec2 dir = kZero;
};

/// Empties its belt at a fixed rate, and one round more. At the top level it sprays all round while it reloads.
class Item_Gatlin_script final : public Firearm {
 public:
  Item_Gatlin_script() : Firearm({.rounds = 100, .roundsPerLevel = 25, .twirl = 1080}) {}

 private:
  static constexpr Vec2 kMount{-0.33f, 0};
  static constexpr float kScale = 0.5f;
  static constexpr float kReloadSeconds = 5.5f;
  static constexpr float kShotSeconds = 0.1f;
  static constexpr float kKick = 0.33f;
  static constexpr float kKickSeconds = 0.033f;
  /// In ranges a second.
  static constexpr float kSpeed = 4;

  static constexpr int kSprayShots = 72;
  static constexpr int kSprayGapMs = 25;
  static constexpr float kSprayStep = 10;

  void OnAdd() override {
    Firearm::OnAdd();
    Node* barrel = AttachPrefab(kMount, kScale)->Child(0);
    Hold(barrel, barrel->Get<AudioSource>());
    widget.SetNumber(bullet);
  }

  void TickLoaded(float deltaTime) override {
    if (PeriodPassed(item_timer, deltaTime, kShotSeconds)) IntervalAction();
  }

  void OnReloaded() override { widget.SetNumber(bullet); }

  void IntervalAction() override {
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    if (!enemy) {
      // Without a target no round is spent and the shot period starts again.
      item_timer = 0;
      return;
    }
    const Vec2 aim = AimAt(Muzzle(), enemy);
    PointGun(gun, aim);
    Kick(Sequence(this), kZero, -kKick * aim, kKickSeconds, {this, [this, aim] { Shoot(aim); }});
    // The shot just started has not been counted yet, hence the extra round. With 1 left this
    // returns and the shot makes it 0; the next call starts one more shot and then reloads, so 100
    // rounds give 101 shots.
    if (bullet > 0) return;
    if (IsMaxLevel()) Spray(CreateDmgInfo());
    UpdateStat();
    Reload(kReloadSeconds);
  }

  void Shoot(Vec2 aim) {
    // Four ranges a second for half a second carry the bullet two ranges.
    Launch(Bullet(), {.startPos = Muzzle(),
                      .direction = aim,
                      .dmginfo = CreateDmg(),
                      .exsitTime = 0.5f,
                      .speed = kSpeed * item_range});
    Bang();
    widget.SetNumber(--bullet);
  }

  void Spray(const DmgInfoPtr& record) {
    const auto shot = [this, record](int number) {
      // Steps of 10 degrees over 72 shots make two full turns, in 1.8 seconds of the 5.5 that the
      // reload takes. The reload's twirl also turns the gun, so each shot must point it again
      // before reading the muzzle.
      const Vec2 aim = StaticFunc::GetDir(kSprayStep * number);
      PointGun(gun, aim);
      Launch(Bullet(),
             Flight{.start = Muzzle(), .direction = aim, .dmg = record, .scale = 0.5f, .seconds = 0.33f, .speed = 30});
      Bang();
    };
    Volley(kSprayShots, kSprayGapMs, shot, kSprayGapMs);
  }
};

/// Fires fans of pellets that tear through the crowd and push its owner back. At the top level the last shell sets off
/// a flurry.
class Item_shootGun_script final : public Firearm {
 public:
  Item_shootGun_script() : Firearm({.rounds = 6, .roundsPerLevel = 3, .twirl = 720}) {}

 private:
  static constexpr Vec2 kRest{-0.4f, -0.13f};
  static constexpr float kScale = 0.75f;
  /// A second less with each level.
  static constexpr int kFirstReloadSeconds = 5;
  static constexpr float kTurnSeconds = 0.25f;
  static constexpr float kKick = 0.3f;
  static constexpr float kKickSeconds = 0.1f;
  static constexpr float kSpread = 10;
  static constexpr float kRecoilPerKnock = 0.5f;

  static constexpr int kFlurryVolleys = 9;
  static constexpr int kFlurryFirstMs = 300;
  static constexpr int kFlurryGapMs = 330;
  static constexpr int kFlurryMs = 3100;
  static constexpr float kFlurryKick = 0.15f;
  static constexpr float kFlurryBonus = 0.33f;

  void OnAdd() override {
    Firearm::OnAdd();
    Node* shotgun = AttachPrefab(kRest, kScale);
    Hold(shotgun, shotgun->Get<AudioSource>());
  }

  void IntervalAction() override {
    const Entity* enemy = NearestEnemy(UserPosition(), item_range);
    if (!enemy) return RetryAfter(0.2f);
    shootDir = AimAt(gun->Position(), enemy);
    // Holds back the timer and the reload through the turn and both ways of the kick, 0.45 seconds
    // in all, until `EjectShell` clears it. `shootDir` therefore stays the same for the callbacks.
    busy = true;
    gun->Get<SpriteRenderer>()->flipY = shootDir.x < 0;
    const Sequence turn = Sequence(this).Append(TweenRotate(gun, AngleOf(shootDir), kTurnSeconds));
    Kick(turn, kRest, -kKick * shootDir, kKickSeconds, {this, &Item_shootGun_script::FireShell})
        .Call({this, &Item_shootGun_script::EjectShell});
  }

  void FireShell() {
    Bang();
    for (int i = 0; i < item_proj; ++i) ShootProj(i);
    // The owner is pushed away from the target with half the knockback of the item.
    user->OnKnock(item_kncokback * kRecoilPerKnock, -shootDir);
  }

  /// One pellet of a volley, which hits along its whole way.
  void ShootProj(int number) {
    ProjectileInfo pellet = Pellet(number, CreateDmg());
    pellet.SetProjSpeed(item_range * 3.33f, 0.34f);
    pellet.LineAoe = true;
    Launch(Bullet(), pellet);
  }

  void EjectShell() {
    // Must come before the flurry, which makes the gun busy again.
    busy = false;
    if (--bullet > 0) return;
    if (IsMaxLevel()) Flurry();
    // An `item_levelup()` of 2 gives 3 seconds, and from 4 on it stays at 1. After a flurry this
    // time starts to run only when the gun is no longer busy.
    Reload(std::max(1, kFirstReloadSeconds - item_levelup()));
  }

  void Flurry() {
    const auto volley = [this] {
      Kick(Sequence(this), kRest, -kFlurryKick * shootDir, kKickSeconds, {this, &Item_shootGun_script::FireFlurry});
    };
    BusyFor(kFlurryMs);
    // The last of the nine volleys starts at 300 + 8 * 330 = 2940 ms and fires at 3040, within the
    // 3100 ms of being busy. They all keep the aim of the last shell and spend no rounds.
    Volley(kFlurryVolleys, kFlurryGapMs, volley, kFlurryFirstMs);
  }

  void FireFlurry() {
    Bang();
    for (int i = 0; i < item_proj; ++i) ShootProj2(i);
  }

  /// One pellet of the flurry: harder, farther, and hitting only where it strikes.
  void ShootProj2(int number) {
    ProjectileInfo pellet = Pellet(number, CreateDmg({.dmgBouns = kFlurryBonus, .knockBouns = kFlurryBonus}));
    pellet.SetProjSpeed(item_range * 4, 0.5f);
    Launch(Bullet(), pellet);
  }

  ProjectileInfo Pellet(int number, const DmgInfoPtr& record) const {
    // Flight and knockback share one direction. It differs from pellet to pellet, so each needs a
    // record of its own.
    record->dmg_knockDir = StaticFunc::GetScatterDir(shootDir, number, item_proj, kSpread);
    return {.startPos = Muzzle(), .direction = record->dmg_knockDir, .dmginfo = record};
  }

  Vec2 shootDir = kZero;
};

}  // namespace

REGISTER_CLASS(Item_Pistol_script);
REGISTER_CLASS(Item_Gatlin_script);
REGISTER_CLASS(Item_shootGun_script);
