/*
 * Combines a zombie-like walk with thrown skulls and a death that may bring a new enemy. The walk
 * state keeps its own throw timer, and a skull does its damage through an action that runs when it
 * ends, not through the state. The die state decides on entry whether to rise again, waits, spawns
 * the successor if so, and then announces the death.
 */
#include "combat/feedback/particles.h"
#include "enemies/enemy_script.h"
#include "enemies/projectiles/curved_projectiles.h"
#include "engine/scene/clock.h"

namespace {

const Name kStalkState = "FSM_Evil1_Walking";
const Name kThrowerDieState = "FSM_Evil1_Die";
const PoolKey kSkull{"Enemy/EnemyBullet/EnemyThrowingEproj"};
const PoolKey kSkullHit{"Enemy/EnemyBullet/Eproj_Hit_0"};

/// Lobs skulls at the player as it walks, and may rise again from its death.
class Enemy_evil_1_scr final : public Rouge_Enemy {
  void OnRebirth(int level) override {
    BuildStates({kStalkState, kNullState, kKnockedState, kThrowerDieState});
    Rouge_Enemy::OnRebirth(level);
  }

  Name DieState() const override { return kThrowerDieState; }
};
REGISTER_CLASS(Enemy_evil_1_scr);

class FSM_Evil1_Walking final : public FSM_Zombine_Walking {
  static constexpr float kRange = 6;
  static constexpr float kArcHeight = 3;
  static constexpr float kHitRadius = 0.5f;

  // Set when the state is made, not on entry, so being knocked back does not restart the wait for
  // the next throw.
  void OnInit() override { Wait(2.3f, 2.5f); }

  void OnEnter() override {
    // One slant is held for the whole walk, so throwers following the same flow drift apart.
    offAngle = RandomFloat(-10, 10);
    FSM_Zombine_Walking::OnEnter();
  }

  Vec2 Steer(Vec2 flow, float turn) const override {
    return Lerp(moveDirection, Normalized(StaticFunc::RotateAround(flow, offAngle)), turn);
  }

  void OnUpdate(float deltaTime) override {
    FSM_Zombine_Walking::OnUpdate(deltaTime);
    if ((shootTimer -= deltaTime) > 0) return;
    const Vec2 aim = PlayerPosition() + kUp * 0.3f;
    // Too far away, it checks again after a shorter wait than the one that follows a throw.
    if (Distance(aim, owner->Position()) > kRange) return Wait(0.6f, 1.2f);
    Wait(2.3f, 2.5f);
    Throw(aim);
  }

  void Wait(float shortest, float longest) {
    shootTimer = Share(RandomFloat(shortest, longest), owner->AttackSpeed() + 1);
  }

  void Throw(Vec2 aim) const {
    const float turn = RandomFloat(0, 360);
    // The angle stays within 360 * 0.3 = 108 degrees to either side, so the landing points are not
    // spread evenly around the aim.
    const Vec2 landing = aim + StaticFunc::GetDir(turn * RandomFloat(-0.3f, 0.3f));
    auto* skull = TakePooledAs<ThrowingEproj, Eproj>(kSkull);
    skull->Shoot(owner->Position(), landing, RandomFloat(1.5f, 2.1f), kArcHeight, true, kHitRadius);
    // The skull lands even if its thrower has died meanwhile.
    skull->AddOnDieAction({skull, [thrower = owner, landing] { Land(*thrower, landing); }});
  }

  // Static, so it needs nothing from the walk state. The thrower's attack is read on landing, so a
  // change during the flight counts.
  static void Land(Rouge_Enemy& thrower, Vec2 landing) {
    ParticalCreater::CreateSprite(kSkullHit, landing, 1);
    const int damage = Cut(thrower.Attack() * 1.5f);
    EnemyCtrl::CheckPlayerHit(landing, kHitRadius,
                              NewDmgInfo(damage, false, 1, DamageType::Ranged, &thrower, 0.5f, 0.5f, false, 1));
  }

  float shootTimer = 0;
  float offAngle = 0;
};
REGISTER_CLASS(FSM_Evil1_Walking);

class FSM_Evil1_Die final : public FSMStat {
  static constexpr float kSeconds = 1.5f;

  /// The config's own level, which is both its chance in a thousand to rise and the level at which it does.
  void OnInit() override { lv = owner->Level(); }

  void OnEnter() override {
    timer = kSeconds;
    owner->spirate_Player->ChangeTag(SpriteType::Die);
    pos = owner->Position();
    // Decided at the start of the death, so that the warning circle can show for the whole wait.
    active = RandomInt(0, 1000) < lv;
    if (active) StaticFunc::SpawnCircleIndicator(pos, kSeconds, 0.5f);
  }

  void OnUpdate(float) override {
    // The first test keeps the ending from running twice, since the timer stays spent after the
    // death is announced.
    if (timer <= 0 || (timer -= Clock::Delta()) > 0) return;
    // Spawning comes first, while the dying enemy can still be asked for its id.
    if (active) EnemyCtrl::Instance()->SpawnEnemy(owner->Entity_ID(), pos, lv);
    owner->AnnounceDeath();
  }

  float timer = 0;
  Vec2 pos = kZero;
  int lv = 0;
  bool active = false;
};
REGISTER_CLASS(FSM_Evil1_Die);

}  // namespace
