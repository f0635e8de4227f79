/*
 * Spends a charge to play an attack whose frame events do the work: one frame strikes, a later one
 * releases the player. The strike rolls once for the whole circle, so a swing either hits the
 * enemies in it or flings them, never a mix.
 */
#include "player/skills/charge_skill.h"
#include "player/skills/skill_script.h"

namespace {

/// Slams the enemies around the player or, with luck, flings them all off the screen.
class Skill_HammerAttack final : public ChargeSkill {
  static constexpr int kHitFrame = 4;
  static constexpr int kLastFrame = 6;
  static constexpr int kMostFlingPercent = 34;

  void OnInit() override {
    EnemyCtrl::Instance()->ChangeTypeDmg(DamageType::Melee, 0.25f);
    EnemyCtrl::Instance()->ChangeTypeDmg(DamageType::Elemental, -0.15f);
  }

  // A higher level may raise `MaxCharges`, so a skill that was full has to start charging again.
  void OnLevelUp() override { ResumeCharging(); }

  void OnUseSkill() override {
    SpendCharge();
    user->forbiddenMoveCount += kHold;
    user->spirate_Player->ChangeTag(SpriteType::Attack);
    user->spirate_Player->AddFrameEvent(kHitFrame, {this, &Skill_HammerAttack::Attack});
    user->spirate_Player->AddFrameEvent(kLastFrame, {this, &Skill_HammerAttack::OnEndSkill});
  }

  void Attack() {
    const Vec2 center = user->Position();
    const float range = GetRange(levelUp() * 0.25f + 2.5f);
    ShowShock(center, range);
    // Luck of 20 flings on a roll from 0 to 19; luck of 34 or more flings on 0 to 33.
    if (RandomInt(0, 100) >= std::min(user->Luck(), kMostFlingPercent)) {
      HitCircle(center, range, NewHit(GetDmg(25), GetKnock(levelUp() * 0.5f + 2), DamageType::Melee), kMostTargets);
      return;
    }
    for (Entity* enemy : EnemiesInCircle(center, range, kMostTargets)) enemy->OutScreen(AimAt(center, enemy), SkillMgr);
  }

  void OnEndSkill() override {
    user->forbiddenMoveCount -= kHold;
    // Not `Finish`: the progress toward the next charge is kept.
    SkillMgr->_skill_is_active = false;
    RestoreSprite();
  }
};
REGISTER_CLASS(Skill_HammerAttack);

}  // namespace
