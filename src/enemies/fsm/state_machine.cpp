/*
 * Holds an enemy's states and carries out the changes between them. `FSMBase` chooses the machine,
 * and the machine's `Switch` exits the old state before it enters the new one. Ticks go through a
 * cached pointer, so whatever changes the current machine or state must call `Retick`. After
 * `Finish`, ordinary changes are ignored.
 */
#include "enemies/fsm/state_machine.h"

#include "core/loop/timers.h"

void FSMStat::Init(FSMMechine* mechine, Name stateName) {
  ID = stateName;
  fsm = mechine;
  fsmBase = mechine->fSMBase;
  owner = fsmBase->owner;
}

void FSMMechine::AddStat(Name tag) {
  if (allstat.Contains(tag)) return;
  std::unique_ptr<FSMStat> state = Create<FSMStat>(tag.Text());
  if (!state) return;
  // Must precede `OnInit`, which may already read `owner`, as the knocked state does.
  state->Init(this, tag);
  state->OnInit();
  if (allstat.empty()) {
    curStat = state.get();
    defaultStat = tag;
    fSMBase->Retick();
  }
  allstat.Add(tag, std::move(state));
}

void FSMMechine::ChangeStat(Name tag, const StateParms& parms) {
  if (exiting_ || fSMBase->Finished()) return;
  if (const auto* state = allstat.Find(tag)) Switch(state->get(), parms);
}

void FSMMechine::Switch(FSMStat* next, const StateParms& parms) {
  // Stored before the check, so that a `Finish` called from inside `OnExit` can redirect the
  // change under way. If a walk is being exited for a knock and its exit finishes the machine, the
  // inner call only puts the die state here, and the outer call then enters that.
  next_ = next;
  if (exiting_) return;
  exiting_ = true;
  curStat->OnExit();
  exiting_ = false;

  preStat = std::exchange(curStat, next_);
  fSMBase->Retick();
  // The parameters were meant for `next`, so a state that took its place is entered without them.
  const bool overruled = curStat != next;
  if (overruled || std::holds_alternative<std::monostate>(parms)) {
    curStat->OnEnter();
  } else {
    curStat->OnEnterWith(parms);
  }
}

void FSMBase::AddFSM(Name tag, Name mechineName) {
  std::unique_ptr<FSMMechine>& mechine = mechines[mechineName];
  if (!mechine) mechine = std::make_unique<FSMMechine>(this);
  if (!currentMechine) currentMechine = mechine.get();
  mechine->AddStat(tag);
  Retick();
}

void FSMBase::ChangeStat(Name tag, const StateParms& parms, int frameDelay) {
  if (frameDelay > 0) {
    // The timer belongs to this object, so `DropPending` cancels it and no change from an ended
    // life arrives later.
    TimerManager::Instance().doFrameOnce(frameDelay, {this, [=, this] { ChangeStat(tag, parms); }});
  } else if (currentMechine) {
    currentMechine->ChangeStat(tag, parms);
  }
}

void FSMBase::ChangeStat(Name tag, Name mechineName, const StateParms& parms, int frameDelay) {
  if (frameDelay > 0) {
    TimerManager::Instance().doFrameOnce(frameDelay, {this, [=, this] { ChangeStat(tag, mechineName, parms); }});
  } else if (FSMMechine* mechine = Mechine(mechineName); mechine && !finished_) {
    // Happens even if the machine lacks `tag`; its own current state is then the one that ticks.
    currentMechine = mechine;
    Retick();
    mechine->ChangeStat(tag, parms);
  }
}

void FSMBase::ChangeMechine(Name mechineName, const StateParms& parms, int frameDelay) {
  if (const FSMMechine* mechine = Mechine(mechineName))
    ChangeStat(mechine->defaultStat, mechineName, parms, frameDelay);
}

void FSMBase::DropPending() {
  RenewLife();
  for (const auto& [name, mechine] : mechines) {
    for (const auto& [tag, state] : mechine->allstat) state->RenewLife();
  }
}

void FSMBase::Finish(Name tag) {
  if (std::exchange(finished_, true)) return;
  // Has to come before the switch, or it would also drop the timers and tweens that the last state
  // makes on entry, such as the fade that announces the death.
  DropPending();
  for (const auto& [name, mechine] : mechines) {
    const auto* last = mechine->allstat.Find(tag);
    // The first machine that has the state wins. If none has it, the current state goes on
    // ticking, but can no longer be changed.
    if (!last) continue;
    currentMechine = mechine.get();
    Retick();
    return mechine->Switch(last->get(), {});
  }
}

Name FSMBase::CurrentStat() const {
  return currentMechine && currentMechine->curStat ? currentMechine->curStat->ID : Name();
}

FSMMechine* FSMBase::Mechine(Name mechineName) const {
  const auto* mechine = mechines.Find(mechineName);
  return mechine ? mechine->get() : nullptr;
}
