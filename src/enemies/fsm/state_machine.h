#pragma once

#include <memory>

#include "enemies/fsm/state.h"
#include "engine/base/ordered_map.h"

/// A set of states, one of which is current.
class FSMMechine {
 public:
  explicit FSMMechine(FSMBase* fSMBase) : fSMBase(fSMBase) {}

  /// Makes the state whose class has that name; a name that is no state's, or is there already, is ignored. The first
  /// state becomes the default and the current one, without being entered.
  void AddStat(Name tag);
  /// Exits the current state and enters `tag`, even if the two are the same. A state that the machine lacks is ignored,
  /// and so is a change asked for by the state that is being exited.
  void ChangeStat(Name tag, const StateParms& parms = {});
  void OnUpdate(float deltaTime) {
    if (curStat) curStat->OnUpdate(deltaTime);
  }

  const OrderedMap<Name, std::unique_ptr<FSMStat>>& Allstat() const { return allstat; }
  FSMStat* CurStat() const { return curStat; }
  /// The state before the last change.
  FSMStat* PreStat() const { return preStat; }
  /// The first state added.
  Name DefaultStat() const { return defaultStat; }

  FSMBase* const fSMBase;
  OrderedMap<Name, std::unique_ptr<FSMStat>> allstat;
  FSMStat* curStat = nullptr;
  FSMStat* preStat = nullptr;
  Name defaultStat;

 private:
  friend class FSMBase;

  void Switch(FSMStat* next, const StateParms& parms);

  bool exiting_ = false;
  /// Where the exit that is under way leads.
  FSMStat* next_ = nullptr;
};

/// An enemy's machines by name. Only the current machine is ticked; the others keep their states, unexited.
///
/// A change with a `frameDelay` happens that many fixed ticks later, to whichever machine is current then.
class FSMBase final : public Object {
 public:
  explicit FSMBase(Rouge_Enemy* owner) : owner(owner) {}

  /// Adds a state, and its machine if that is new. The first machine becomes the current one.
  void AddFSM(Name tag, Name mechineName = kNormalMechine);

  /// Changes the current machine's state.
  void ChangeStat(Name tag, const StateParms& parms = {}, int frameDelay = 0);
  /// Makes a machine current and changes its state. Nothing happens if there is no such machine.
  void ChangeStat(Name tag, Name mechineName, const StateParms& parms = {}, int frameDelay = 0);
  /// The same, to the machine's default state.
  void ChangeMechine(Name mechineName, const StateParms& parms = {}, int frameDelay = 0);

  /// Drops the delayed changes, and every timer, handler and tween that the states own.
  void DropPending();
  /// Drops all that is pending and enters a last state, overruling any change that is under way or asked for later.
  void Finish(Name tag);
  bool Finished() const { return finished_; }

  void OnUpdate(float deltaTime) {
    if (ticking_) ticking_->OnUpdate(deltaTime);
  }
  /// Has the processor fetch what `OnUpdate` reads, for a walk that ticks many machines to ask ahead: at hop 1 the
  /// machine, and at hop 2, once the machine is at hand, the state and the first of its own fields.
  void FetchTick(int hop) const {
    if (hop == 1) return __builtin_prefetch(&ticking_);
    if (!ticking_) return;
    __builtin_prefetch(ticking_);
    __builtin_prefetch(reinterpret_cast<const char*>(ticking_) + sizeof(FSMStat));
  }

  /// The name of the state that is being ticked.
  Name CurrentStat() const;
  /// Null when there is none of that name.
  FSMMechine* Mechine(Name mechineName) const;
  /// The machines by name.
  const OrderedMap<Name, std::unique_ptr<FSMMechine>>& AllStatDic() const { return mechines; }

  Rouge_Enemy* const owner;

 private:
  friend class FSMMechine;

  /// After a change of the current machine, or of its state.
  void Retick() { ticking_ = currentMechine ? currentMechine->curStat : nullptr; }

  OrderedMap<Name, std::unique_ptr<FSMMechine>> mechines;
  FSMMechine* currentMechine = nullptr;
  /// The current machine's current state, kept so that a tick, which every enemy takes every step, need not go
  /// through the machine.
  FSMStat* ticking_ = nullptr;
  bool finished_ = false;
};
