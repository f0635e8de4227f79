/*
 * Carries the player along a curve to a landing point fixed at take-off, and strikes there. A leap
 * starts either from the skill's use, toward the input direction, or from the hurt event, which
 * cancels the damage. Both meet in `Jump`, which spends a charge and takes the holds that
 * `OnEndSkill` gives back.
 */
#include "player/character/ground.h"
#include "player/skills/charge_skill.h"
#include "player/skills/skill_script.h"

namespace {

/// Leaps over enemies and walls, and lands with a shock. A heavy hit is cancelled by a leap in any direction.
class Skill_JumpBarrier final : public ChargeSkill {
  static constexpr float kReach = 5;
  static constexpr float kArcHeight = 3;
  static constexpr float kTumbleAfterSeconds = 0.4f;
  static constexpr float kSeconds = 0.8f;
  static constexpr int kSafeAfterMs = 500;
  /// A hit is heavy from a tenth of the maximum health.
  static constexpr int kHeavyHitsPerLife = 10;

  void OnInit() override {
    user->eventManager.AddEvent(EntityEvents::AboutToBeHurt, {this, &Skill_JumpBarrier::BeforeGetHurt});
    user->AddMoveSpeed(0.5f);
  }

  int MaxCharges() const override { return maxCharges_; }
  // Replaces the automatic use at full charge, so the charges wait for the player or for a heavy
  // hit.
  void OnFullyCharged() override {}
  // Charges may remain in mid-air, so the second test stops a heavy hit from starting a leap
  // inside a leap.
  bool CheckUsing() const override { return ChargeSkill::CheckUsing() && !SkillMgr->_skill_is_active; }

  void OnLevelUp() override {
    if (level() != 3 && level() != 5) return;
    ++maxCharges_;
    ResumeCharging();
  }

  void BeforeGetHurt(const DmgInfoPtr& hit) {
    // With 200 maximum health the limit is 20; with 12 health left it drops to 12, so a hit of
    // that size counts too.
    const bool heavy = hit->dmg_dmg >= std::min<float>(user->Hp(), Share(user->MaxHp(), kHeavyHitsPerLife));
    if (!heavy || !CheckUsing()) return;
    hit->dmg_dmg = 0;
    // A leap from a hit does not pass through `OnUseSkill`, so the skill is marked as running
    // here.
    SkillMgr->_skill_is_active = true;
    SkillMgr->_skill_is_ready = false;
    Jump(StaticFunc::GetRandomDir());
  }

  void OnUseSkill() override { Jump(InputMgr::Instance()->MoveDir()); }

  void Jump(Vec2 direction) {
    SpendCharge();
    BeginProtection();
    user->forbiddenMoveCount += kHold;
    user->spirate_Player->ChangeTag(SpriteType::Skill_1_start);
    PlaySfx(Sfx::Jump);
    timer = 0;
    startPos = user->Position();
    endPos = LandingPoint(startPos, direction * kReach);
  }

  void OnUpdateSkill(float deltaTime) override {
    // The old value shows whether this frame crossed the 0.4 second mark, so the tumble is started
    // just once.
    const float before = std::exchange(timer, timer + deltaTime);
    if (before < kTumbleAfterSeconds && timer >= kTumbleAfterSeconds) {
      user->spirate_Player->ChangeTag(SpriteType::Skill_2_loop);
    }
    const Vec2 top = (startPos + endPos) / 2.f + kUp * kArcHeight;
    user->node->SetPosition(StaticFunc::Bezier2(startPos, top, endPos, Clamp01(timer / kSeconds)));
    if (timer >= kSeconds) OnEndSkill();
  }

  void OnEndSkill() override {
    const float radius = GetRange(levelUp() * 0.5f + 3.5f);
    const DmgInfoPtr hit = NewHit(GetDmg(levelUp() * 10 + 30), GetKnock(levelUp() * 0.25f + 2), DamageType::Melee);
    // The shock lands while the jump is still on, before the cool-down starts.
    ShowShock(endPos, radius);
    HitCircle(endPos, radius, hit, kMostTargets);
    RestoreSprite();
    user->forbiddenMoveCount -= kHold;
    EndProtection(kSafeAfterMs);
    Finish();
  }

  int maxCharges_ = 2;
  /// Seconds in the air.
  float timer = 0;
  Vec2 startPos = kZero;
  Vec2 endPos = kZero;
};
REGISTER_CLASS(Skill_JumpBarrier);

}  // namespace
