#include "items/item/item_container.h"
#include "items/shop/store.h"
#include "player/skills/skill_script.h"

namespace {

const PoolKey kBall("SkillObj_BasketBall", "SkillObj");
const Name kUpdateTag = "SkillObj_Basket";

/// A pooled ball that hits what it passes, and bounces off the player with a shock. It keeps its speed and its arming
/// from one flight to the next.
class SkillObj_Basket final : public Component, public IUpdate {
 public:
  struct Hits {
    DmgInfoPtr flyingIn, flyingOut, shock;
  };

  void OnInit(Hits hits, float radius, Vec2 direction) {
    hits_ = std::move(hits);
    range = radius;
    bounced_ = false;
    Fly(direction, kSecondsIn);
    node->SetActive(true);
    StartUpdating(kUpdateTag, this);
  }

  void OnUpdate(float deltaTime) override {
    const Vec2 place = node->Position();
    node->Move(dir * moveSpd * deltaTime);
    node->Rotate((bounced_ ? -kDegreesPerSecond : kDegreesPerSecond) * deltaTime);
    atkTimer -= deltaTime;
    if (atkTimer <= 0) HitCircle(place, range, FlightHit(), kMostTargets);
    if (!bounced_ && Distance(place, GameMgr::Instance().PlayerPosition) <= kCatchReach * range) Bounce();
    duration -= deltaTime;
    if (duration <= 0) Die();
  }

 private:
  static constexpr float kSecondsIn = 3;
  static constexpr float kSecondsOut = 1.5f;
  static constexpr float kSpeedOut = 15;
  static constexpr float kDegreesPerSecond = 720;
  static constexpr int kMostTargets = 50;
  static constexpr float kShockSeconds = 0.33f;
  // In multiples of `range`.
  static constexpr float kCatchReach = 1.25f;
  static constexpr float kShockReach = 3;

  const DmgInfoPtr& FlightHit() const { return bounced_ ? hits_.flyingOut : hits_.flyingIn; }

  void Fly(Vec2 direction, float seconds) {
    FlightHit()->dmg_knockDir = dir = direction;
    duration = seconds;
  }

  void Bounce() {
    bounced_ = true;
    moveSpd = kSpeedOut;
    Fly(StaticFunc::GetRandomDir(), kSecondsOut);
    const Vec2 catcher = GameMgr::Instance().PlayerPosition;
    ObjectPool::Instance().CreateImpactaArtical(catcher, kShockReach * range, kShockSeconds, kShockEffect, false);
    HitCircle(catcher, kShockReach * range, hits_.shock, kMostTargets);
  }

  void Die() {
    StopUpdating(kUpdateTag, this);
    ReturnToPool(this);
  }

  Hits hits_;
  Vec2 dir = kZero;
  float range = 0;
  float moveSpd = 10;
  /// Seconds until it starts to hit, and until it leaves play.
  float atkTimer = 0.15f;
  float duration = 0;
  bool bounced_ = false;
};
REGISTER_CLASS(SkillObj_Basket);

/// Waves of balls fly in from far away, aimed near the player.
class Skill_TieShanKao final : public Player_Skill {
  static constexpr int kSlotsTaken = 3;
  static constexpr float kThrowDistance = 20;
  static constexpr float kBallScale = 2;

  void OnInit() override {
    user->m_item_mgr->AddItem("Item_basketBall");
    if (StoreMgr* shop = StoreMgr::Instance()) shop->SetMaxItemSlot(shop->MaxItemSlot() - kSlotsTaken);
  }

  void OnUseSkill() override {
    minTime = 0.6f - 0.025f * levelUp();
    maxTime = 1 - 0.05f * levelUp();
    intervalTimer = RandomFloat(minTime, maxTime);
    atkRange = GetRange(0.1f * levelUp() + 0.75f);
    knock = GetKnock(0.1f * levelUp() + 0.75f);
    dmgIn = GetDmg(1);
    dmgOut = GetDmg(2);
    dmgShock = GetDmg(12);
    maxProj = GetProj(0.51f * levelUp() + 2);
    ChangeSlider();
  }

  void OnUpdateSkill(float deltaTime) override {
    intervalTimer -= deltaTime;
    if (intervalTimer > 0) return;
    intervalTimer = RandomFloat(minTime, maxTime);
    for (int i = 0; i < maxProj; ++i) ThrowBall();
  }

  void ThrowBall() const {
    auto* ball = TakePooled<SkillObj_Basket>(kBall);
    if (!ball) return;
    const Vec2 from = StaticFunc::GetRandomDir();
    const Vec2 aim = StaticFunc::GetRandomPos(user->Position(), 0, 2 * atkRange);
    ball->node->SetPosition(aim + from * kThrowDistance);
    ball->node->SetScale(kBallScale);
    ball->OnInit({NewHit(dmgIn, knock, DamageType::Ranged), NewHit(dmgOut, knock, DamageType::Ranged),
                  NewHit(dmgShock, 3 * knock, DamageType::Special)},
                 atkRange, -from);
  }

  void OnEndSkill() override { Finish(); }

  // Settled when the skill is used.
  /// The bounds of the wait between waves, and what is left of this one.
  float minTime = 0, maxTime = 0, intervalTimer = 0;
  float atkRange = 0;
  float knock = 0;
  int dmgIn = 0, dmgOut = 0, dmgShock = 0;
  /// Balls in a wave.
  int maxProj = 0;
};
REGISTER_CLASS(Skill_TieShanKao);

}  // namespace
