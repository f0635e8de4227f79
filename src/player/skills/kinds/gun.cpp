/*
 * Ties the shot to the attack animation: using the skill holds the player still and starts the
 * animation, and a frame event in it calls `OnEndSkill`, which fires, releases the movement and
 * finishes. The sparks therefore leave at the end of the skill, not at its start.
 */
#include "combat/projectiles/projectile_factory.h"
#include "player/skills/skill_script.h"

namespace {

const Name kSpark = "Projectile_spark";

/// Fires a row of piercing sparks to the side that the player faces.
class Skill_gunshoot final : public Player_Skill {
  static constexpr int kFireFrame = 3;
  static constexpr int kMostSparks = 12;
  static constexpr float kSparkGap = 0.5f;
  static constexpr float kSparkSpeed = 20;
  static constexpr float kSparkSeconds = 2;

  void OnInit() override {
    user->AddProjCount(1);
    user->AddProjPrecing(1);
  }

  void OnLevelUp() override {
    // A `levelUp()` of 6 meets both tests and gives both bonuses.
    if (levelUp() % 3 == 0) user->AddProjCount(1);
    if (levelUp() % 2 == 0) user->AddProjPrecing(1);
  }

  void OnUseSkill() override {
    ++user->forbiddenMoveCount;
    user->spirate_Player->ChangeTag(SpriteType::Attack);
    user->spirate_Player->AddFrameEvent(kFireFrame, {this, &Skill_gunshoot::OnEndSkill});
  }

  void OnEndSkill() override {
    Fire();
    --user->forbiddenMoveCount;
    RestoreSprite();
    Finish();
  }

  void Fire() const {
    const int fromLevel = levelUp() / 2 + 3;
    // With `levelUp()` 5 and a projectile count of 4 this is 4 / 2 + (5 / 2 + 3) = 7 sparks.
    const int sparks = std::min(user->ProjCount() / 2 + fromLevel, kMostSparks);
    const int damage = Cut(user->AttackSpeed() * 10 + user->Attack() * 2 + level() * 4 + 6);
    const Vec2 side = user->spirate_Player->Flip() ? kLeft : kRight;
    for (int i = 1; i <= sparks; ++i) {
      Projectile* spark = Projectile_Factory::Instance().Create(kSpark);
      // `i` starts at 1, so the first spark appears 0.5 units out and a twelfth 6 units out.
      const Vec2 start = user->Position() + side * (kSparkGap * i);
      spark->SetCourse(start, side, NewHit(damage, 1, DamageType::Ranged), kSparkSpeed, kSparkSeconds);
      spark->InitProj(user->ProjPrecing() + fromLevel);
    }
  }
};
REGISTER_CLASS(Skill_gunshoot);

}  // namespace
