/*
 * Carries the part that buffs share. By default a step takes one off the duration, and the step
 * that reaches zero has the manager take the buff away; `OnDispose` then blanks it for its next
 * use.
 */
#include "combat/buffs/buff.h"

#include "combat/buffs/buff_manager.h"
#include "combat/model/entity.h"
#include "core/events/events.h"
#include "enemies/manager/enemy_manager.h"

void Buff::OnDispose() {
  mgr = nullptr;
  leaving = false;
  buff_owner = buff_creater = nullptr;
  buff_creater_Ihiter = nullptr;
  RenewLife();
}

void Buff::Add(int duration, int level) {
  buff_duration = buff_baseDuration = duration;
  buff_level = level;
}

void Buff::Update(float) { CountDown(); }

void Buff::CountDown() {
  // May end the buff and clear its owner, so callers do this last.
  if (--buff_duration <= 0) mgr->RemoveBuff(buff_ID);
}

float Buff::DebuffPower() {
  const EnemyCtrl* run = EnemyCtrl::Instance();
  return run ? run->GetSpecialValue(ExtraStat::DebuffPower) : 1;
}

void Buff::AddOnHurtEvent() { buff_owner->eventManager.AddEvent(EntityEvents::Hurt, {this, &Buff::OnHurt}); }
void Buff::RemoveOnHurtEvent() { buff_owner->eventManager.RemoveEvent(EntityEvents::Hurt, {this, &Buff::OnHurt}); }
void Buff::AddOnDieEvent() { buff_owner->eventManager.AddEvent(EntityEvents::Died, {this, &Buff::OnDie}); }
