/*
 * Moves one copy of the weapon, hidden between uses, on a growing spiral round the player, and
 * takes the direction of its latest step as the aim. `OnUpdateSkill` moves the copy first and
 * then, when enough time has built up, sprays along that heading; a count of the sprays decides
 * when a blast follows from the same spot.
 */
#include "combat/areas/explosion.h"
#include "combat/projectiles/projectile_factory.h"
#include "player/skills/skill_script.h"

namespace {

const Name kSpark = "Projectile_spark";

/// A copy of the weapon circles the player ever wider, and sprays sparks ahead. Every fourth spray also explodes.
class Skill_FireCover final : public Player_Skill {
  static constexpr float kDegreesPerSecond = 180;
  static constexpr float kWideningPerSecond = 1.f / 3;
  static constexpr float kSpraySeconds = 0.34f;
  static constexpr int kSpraysPerBlast = 4;
  static constexpr float kSparkGapDegrees = 5;
  static constexpr float kSparkSpeed = 30;
  static constexpr float kSparkSeconds = 3;

  void OnInit() override {
    user->AddProjCount(1);
    // Made once and parented to the player, so the local positions set later are offsets from the
    // player.
    weapon_ = NewWeaponCopy();
    weapon_->SetParent(user->node);
  }

  void OnUseSkill() override {
    seconds_ = atkTimer = 0;
    shootCount = 0;
    weapon_->SetLocalPosition(kUp);
    weapon_->SetActive(true);
    ChangeSlider();
  }

  void OnUpdateSkill(float deltaTime) override {
    seconds_ += deltaTime;
    const Vec2 before = weapon_->Position();
    // Worked out from the total time, not added up step by step: after 3 seconds it has turned 540
    // degrees and stands 2 units out.
    weapon_->SetLocalPosition(StaticFunc::GetDir(kDegreesPerSecond * seconds_) * (1 + kWideningPerSecond * seconds_));
    const Vec2 heading = Normalized(weapon_->Position() - before);
    StaticFunc::Changefoward(weapon_, heading, 90);

    atkTimer += deltaTime;
    if (atkTimer < kSpraySeconds) return;
    // Drops the time beyond the limit, so one frame never yields more than one spray.
    atkTimer = 0;
    Shoot(heading);
    // The count is raised before the test, so the fourth and eighth sprays explode, roughly every
    // 1.4 seconds.
    if (++shootCount % kSpraysPerBlast == 0) Bomb();
  }

  void Shoot(Vec2 heading) const {
    const int sparks = GetProj(level() + 3);
    for (int i = 0; i < sparks; ++i) {
      const DmgInfoPtr hit = NewHit(GetDmg(25), GetKnock(0.125f * levelUp() + 0.5f), DamageType::Ranged);
      hit->ignore_armor = GetPirecingValue(levelUp(), 0.4f);
      const Vec2 way = StaticFunc::GetScatterDir(heading, i, sparks, kSparkGapDegrees);
      Projectile* spark = Projectile_Factory::Instance().Create(kSpark);
      spark->SetCourse(weapon_->Position(), way, hit, kSparkSpeed, kSparkSeconds)->InitProj(0);
    }
  }

  void Bomb() const {
    const DmgInfoPtr hit = NewHit(GetDmg(50), GetKnock(0.5f * levelUp() + 2), DamageType::Explosion);
    hit->ignore_armor = GetPirecingValue(0, 0.2f);
    hit->dmg_hitpoint = weapon_->Position();
    Explode(Blasts::GasFire, weapon_->Position(), GetRange(0.5f * levelUp() + 3) / 2, hit);
  }

  void OnEndSkill() override {
    weapon_->SetActive(false);
    Finish();
  }

  Node* weapon_ = nullptr;
  // Of this use.
  float seconds_ = 0;
  int shootCount = 0;
};
REGISTER_CLASS(Skill_FireCover);

}  // namespace
