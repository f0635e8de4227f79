#include "player/skills/skill_script.h"

namespace {

/// The player whirls across the map, hard to steer, and cuts whatever is near: the faster, the deeper.
class Skill_RotateImpact final : public Player_Skill {
  static constexpr float kReach = 2;
  static constexpr float kSpeedGain = 0.5f;
  static constexpr float kGripLoss = 0.8f;
  static constexpr int kSafeAfterMs = 500;
  /// The speed at which the damage is neither raised nor lowered.
  static constexpr float kUsualSpeed = 5;

  void OnInit() override {
    atkInterval = 0.1f;
    user->AddMoveSpeed(0.5f);
  }

  void OnUseSkill() override {
    const InputMgr& input = *InputMgr::Instance();
    user->CurrentDirection = input.IsInputDir() ? input.UnNormalizedMoveDir() : StaticFunc::GetRandomDir();
    user->spirate_Player->ChangeTag(SpriteType::Skill_1_start);
    user->forbiddenMoveCount += kHold;
    user->moveSpeedBouns += kSpeedGain;
    user->grip -= kGripLoss;
    BeginProtection();
    ChangeSlider();
  }

  void OnUpdateSkill(float deltaTime) override {
    Player_Skill::OnUpdateSkill(deltaTime);
    user->OnSpecialMoving(deltaTime);
  }

  void IntervalAction() override {
    const int damage = std::max(2, GetDmg(4) + Cut((user->MoveSpeed() - kUsualSpeed) * 4));
    const DmgInfoPtr hit = NewHit(damage, GetKnock(0.125f * levelUp() + 0.5f), DamageType::Melee);
    HitCircle(user->Position(), kReach, hit, kMostTargets);
  }

  void OnEndSkill() override {
    user->forbiddenMoveCount -= kHold;
    user->moveSpeedBouns -= kSpeedGain;
    user->grip += kGripLoss;
    RestoreSprite();
    EndProtection(kSafeAfterMs);
    Finish();
  }
};
REGISTER_CLASS(Skill_RotateImpact);

}  // namespace
