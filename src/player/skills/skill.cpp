/*
 * Carries what the active skills share: the link to their card, interval ticks, the draining bar,
 * protection and the scaling of values by the player's stats. `ChangeSlider` starts the bar and a
 * colour sequence whose last step calls the skill's own `OnEndSkill`. That override is expected to
 * call `Finish`, which stops both and returns control to the card.
 */
#include "player/skills/skill.h"

#include "engine/ui/image.h"
#include "player/skills/skill_script.h"

namespace {

/// This much attack doubles a skill's damage.
constexpr float kAttackThatDoubles = 33;
constexpr float kFlashSeconds = 0.3f;

/// From half to double.
float FactorFrom(float stat, float weight) { return std::clamp(1 + weight * stat, 0.5f, 2.f); }

}  // namespace

// The three pointers come first: `GetSkillCD` reads the config and the card's level, and `OnInit`
// may use the player.
void Player_Skill::Init(Item_skillMgr_script* card, const SkillScobj* config) {
  SkillMgr = card;
  user = card->player;
  skillScobj = config;
  GetSkillCD();
  OnInit();
}

void Player_Skill::OnGameOver() {
  StopSlider();
  RenewLife();
}

int Player_Skill::level() const { return SkillMgr->item_cur_level; }

bool Player_Skill::CheckUsing() const { return SkillMgr->_skill_is_ready; }

void Player_Skill::OnCDUpdate(float deltaTime) {
  if (SkillMgr->CoolDown(deltaTime)) SkillMgr->AutoUseSkill();
}

void Player_Skill::OnUpdateSkill(float deltaTime) {
  atkTimer += deltaTime;
  if (atkTimer < atkInterval) return;
  // The remainder is kept, but one call acts at most once: at an interval of 0.1, a step of 0.25
  // acts once and leaves 0.15 for the next call.
  atkTimer -= atkInterval;
  IntervalAction();
}

void Player_Skill::GetSkillCD() {
  SkillCD = skillScobj->Skill_CD + skillScobj->Skill_CD_up_perlv;
  // With 4 seconds and 0.5 per level, level 3 lasts 4 + 0.5 * 2 = 5.
  SkillDuration = skillScobj->Skill_Duration + skillScobj->Skill_Duration_up_perlv * levelUp();
}

void Player_Skill::ChangeSlider() {
  const auto show = [this](float left) { SkillMgr->ShowBar(Share(left, SkillDuration)); };
  show(SkillDuration);
  tween = TweenValue(this, SkillDuration, 0, SkillDuration, show).Ease(Ease::Linear);

  Image* fill = SkillMgr->_skillBar_fill_back;
  // Keeps the second colour step from having a negative length: a skill of 0.2 seconds flashes for
  // 0.2 and fades for 0, so the end still comes on time.
  const float flash = std::min(kFlashSeconds, SkillDuration);
  sq = Sequence(this)
           .Append(TweenColor(fill, skillScobj->Skill_using_color, flash))
           .Append(TweenColor(fill, skillScobj->Skill_charging_start_color, SkillDuration - flash))
           .Call({this, &Player_Skill::OnEndSkill});
}

void Player_Skill::StopSlider() const {
  tween.Kill();
  sq.Kill();
}

void Player_Skill::Finish() {
  // Must come before the card is told, or the sequence of a skill that ended early would call
  // `OnEndSkill` a second time.
  StopSlider();
  SkillMgr->OnEndSkill(0);
}

void Player_Skill::RestoreSprite() const {
  user->spirate_Player->ChangeTag(InputMgr::Instance()->IsInputDir() ? SpriteType::Run : SpriteType::Idle);
}

// A count rather than a flag, so overlapping protections add up. Each call needs exactly one
// `EndProtection`.
void Player_Skill::BeginProtection() const { user->Entity::ImmuneCount += kHold; }

void Player_Skill::EndProtection(int lingerMs) {
  After(lingerMs, {this, [this] { user->Entity::ImmuneCount -= kHold; }});
}

Node* Player_Skill::NewWeaponCopy() {
  Node* copy = Instantiate(NeedTemplate(GameMgr::Instance().prefabPath + "_wp"));
  // Without a template the skill gets an empty node, so it can still move and toggle its weapon.
  if (!copy) copy = NewNode("Weapon");
  copy->SetActive(false);
  return copy;
}

// A value of 4 gives 4 at 0 attack and 8 at 33. Unlike the factors above, this one has no upper
// limit.
int Player_Skill::GetDmg(float value) const { return Cut((user->Attack() / kAttackThatDoubles + 1) * value); }

// With a projectile stat of 5, a value of 4 becomes 1.5 * 4 = 6.
int Player_Skill::GetProj(float value) const { return std::max(1, Round(FactorFrom(user->ProjCount(), 0.1f) * value)); }

float Player_Skill::GetPirecingValue(float value, float bouns) const {
  return Clamp01((user->ProjPrecing() + value) * bouns);
}

float Player_Skill::GetKnock(float value) const { return FactorFrom(user->KncokBack, 0.25f) * value; }

float Player_Skill::GetRange(float value) const { return FactorFrom(user->AttackRange(), 0.25f) * value; }

float Player_Skill::GetCritDmg(float value) const { return (user->CritDmg() * 0.25f + 1) * value; }

bool Player_Skill::IsCrit(float value, float bouns) const {
  // The bonus multiplies only the player's own chance; `value` is added unscaled.
  return GameMgr::CheckBool2(user->CritChance() * bouns + value, user->Luck());
}

DmgInfoPtr Player_Skill::NewHit(int damage, float knockback, DamageType tag, bool crit) const {
  return NewDmgInfo(damage, crit, knockback, tag, SkillMgr, 0, 0, true, 1);
}

void Player_Skill::ShowShock(Vec2 center, float radius) {
  constexpr float kSeconds = 0.5f;
  ObjectPool::Instance().CreateImpactaArtical(center, radius, kSeconds, kShockEffect, true);
}
