/*
 * Raises the player's speed for the length of the skill, strikes enemies within the player's own
 * collider at short intervals, and closes with one larger explosion. What the start changes (dash
 * recovery, speed, protection) is undone at the end, so each use must run through both
 * `OnUseSkill` and `OnEndSkill`.
 */
#include "combat/areas/explosion.h"
#include "engine/render/sprite_renderer.h"
#include "player/skills/skill_script.h"

namespace {

constexpr Color kRainbow[] = {Color::Hex(0xff0000), Color::Hex(0xffa500), Color::Hex(0xff00ff),
                              Color::Hex(0xffeb04), Color::Hex(0x00ff00), Color::Hex(0x0000ff),
                              Color::Hex(0x0000ff), Color::Hex(0x800080), kWhite};

/// A sprint through the crowd, which hurts whatever it touches and ends in a blast.
class Skill_Dodge final : public Player_Skill {
  static constexpr float kDashSecondsSaved = 2;

  void OnInit() override {
    atkInterval = 0.06f;
    user->AddLuck(5);
  }

  void OnUseSkill() override {
    user->dashRecoverTime -= kDashSecondsSaved;
    // At level 1 this is 25 + 175 = 200. It is kept in the field so that the end removes exactly
    // this amount, even if the level has changed by then.
    spd = 25 * level() + 175;
    user->m_baseStat->ChangeTempStatValue(StatName::stat_move_speed, spd);
    BeginProtection();
    const Sequence tints(this);
    // Nine colours share the duration equally, so a sprint of 0.9 seconds gives each 0.1, and
    // white comes last.
    for (Color color : kRainbow) tints.Append(TweenColor(user->spriteRenderer, color, SkillDuration / Count(kRainbow)));
    ChangeSlider();
  }

  void IntervalAction() override {
    const DmgInfoPtr hit = UnscaledHit(GetDmg(levelUp() + 4), 0, DamageType::Special);
    HitCircle(user->Position(), user->ColliderRadius(), hit, Targets::kCapacity);
  }

  void OnEndSkill() override {
    user->dashRecoverTime += kDashSecondsSaved;
    const int damage = GetDmg(10 * level() + 2 * user->Attack());
    const DmgInfoPtr hit = UnscaledHit(damage, GetKnock(0.25f * levelUp() + 2), DamageType::Melee);
    Explode(Blasts::RoundFire, user->Position(), GetRange(0.25f * levelUp() + 3), hit);
    user->m_baseStat->ChangeTempStatValue(StatName::stat_move_speed, -spd);
    EndProtection(0);
    Finish();
  }

  /// The player's own hit, but without the run's multipliers.
  DmgInfoPtr UnscaledHit(int damage, float knockback, DamageType tag) const {
    const DmgInfoPtr hit = NewDmgInfo(damage, false, knockback, tag, SkillMgr, false, 1);
    hit->SystemDmg = false;
    hit->dmg_hitpoint = user->Position();
    return hit;
  }

  /// The speed that this sprint gave.
  int spd = 0;
};
REGISTER_CLASS(Skill_Dodge);

}  // namespace
