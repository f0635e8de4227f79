/*
 * Turns each finished cool-down into a stored charge; below the limit the ready flag is cleared so
 * that charging goes on, and only a full store leads to automatic use.
 */
#include "player/skills/charge_skill.h"

#include "engine/base/format.h"
#include "engine/ui/text.h"
#include "player/skills/skill_card.h"

void ChargeSkill::OnCDUpdate(float deltaTime) {
  if (!SkillMgr->CoolDown(deltaTime)) return;
  if (charges_ < MaxCharges()) ++charges_;
  ShowCharges();
  if (charges_ < MaxCharges()) return ResumeCharging();
  OnFullyCharged();
}

void ChargeSkill::OnFullyCharged() { SkillMgr->AutoUseSkill(); }

void ChargeSkill::SpendCharge() {
  --charges_;
  ShowCharges();
}

void ChargeSkill::ResumeCharging() const {
  // Acts only if the flag was set, so a repeated call does not empty the bar.
  if (std::exchange(SkillMgr->_skill_is_ready, false) && emptiesBar) SkillMgr->ShowBar(0);
}

void ChargeSkill::ShowCharges() const {
  SkillMgr->SkillText->Set(charges_ > 0 || showsZero ? Format("x{0}", charges_) : "");
}
