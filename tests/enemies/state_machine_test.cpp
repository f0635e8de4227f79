/*
 * Drives a state machine whose states write each entry, exit and tick into one shared string, so
 * that a test can compare the exact order of calls. The fixture fills a normal machine with states
 * A, B and Z and a machine named Skill with C, then empties the string. Tests change state or
 * machine, read the string, and by reading it clear it for the next check.
 */
#include "enemies/fsm/state_machine.h"

#include <functional>

#include "core/loop/timers.h"
#include "core/loop/update_loop.h"
#include "support/engine_test.h"

namespace {

/// Writes "+A" when state A is entered and "-A" when it is exited.
struct Noting : FSMStat {
  // Shared by all states, so the notes keep the order of calls across different states.
  static inline std::string notes;

  void OnEnter() override { Note("+"); }
  // Expects the parameter to hold an int, since std::get throws otherwise; a 7 given to state A is
  // noted as "+7A".
  void OnEnterWith(const StateParms& parms) override { Note("+" + std::to_string(std::get<int>(parms))); }
  void OnExit() override {
    Note("-");
    // Runs in the middle of a change, after the exit is noted and before the next state is
    // entered, which lets a test ask for another change at that point.
    whileExiting();
  }
  void OnUpdate(float /*deltaTime*/) override { Note("t"); }
  // The last letter of the ID tells the states apart, so their names must end in different
  // letters.
  void Note(const std::string& what) const { notes += what + ID.Text().back(); }
  using FSMStat::Own;

  Handler<> whileExiting;
};
struct StateA : Noting {};
struct StateB : Noting {};
struct StateC : Noting {};
struct StateZ : Noting {};
REGISTER_CLASS(StateA);
REGISTER_CLASS(StateB);
REGISTER_CLASS(StateC);
REGISTER_CLASS(StateZ);

class StateMachines : public EngineTest {
 protected:
  StateMachines() {
    NewNode("Loop")->Add<ObjectUpdateMgr>();
    // No class is registered as NoSuchState, so A is the first state that really gets added, and
    // the machine starts in it.
    for (const Name state : {"NoSuchState", "StateA", "StateB", "StateZ"}) fsm.AddFSM(state);
    fsm.AddFSM("StateC", "Skill");
    Notes();
  }

  static std::string Notes() { return std::exchange(Noting::notes, ""); }
  // Gives the normal machine's state even while Skill is the current machine. The cast holds
  // because each registered state derives from Noting.
  Noting& Current() { return static_cast<Noting&>(*fsm.Mechine(kNormalMechine)->curStat); }

  FSMBase fsm{nullptr};
};

TEST_F(StateMachines, EachMachineKeepsItsStateUntilItIsChangedAgain) {
  // Both calls are ignored: C belongs to Skill and not to the current machine, and the second
  // names a machine that does not exist.
  fsm.ChangeStat("StateC");
  fsm.ChangeStat("StateB", Name("NoSuchMachine"));
  EXPECT_EQ(fsm.CurrentStat(), Name("StateA"));

  fsm.ChangeStat("StateB");
  fsm.ChangeMechine("Skill");
  fsm.ChangeMechine(kNormalMechine, 7);
  // ChangeMechine exits the state its target machine was in and enters that machine's first one:
  // Skill gives "-C+C", then the normal machine, left in B, gives "-B+7A".
  EXPECT_EQ(Notes(), "-A+B-C+C-B+7A");
}

TEST_F(StateMachines, ADelayCountsFixedTicks) {
  fsm.ChangeStat("StateB", StateParms(), 3);
  for (const char* expected : {"", "", "-A+B"}) {
    TimerManager::Instance().AdvanceTime();
    EXPECT_EQ(Notes(), expected);
  }
}

TEST_F(StateMachines, OnlyTheLastStateOverrulesAChangeFromInsideAnExit) {
  // A's exit asks for A again, but the change to B that is under way wins.
  Current().whileExiting = {&fsm, [this] { fsm.ChangeStat("StateA"); }};
  fsm.ChangeStat("StateB");
  EXPECT_EQ(Notes(), "-A+B");

  // Finish wins over the change under way, so Z is entered instead of A, and the later change of
  // machine does nothing.
  Current().whileExiting = {&fsm, [this] { fsm.Finish("StateZ"); }};
  fsm.ChangeStat("StateA", 7);
  fsm.ChangeMechine("Skill");
  EXPECT_EQ(Notes(), "-B+Z");
  EXPECT_EQ(fsm.CurrentStat(), Name("StateZ"));
}

TEST_F(StateMachines, ATickReachesTheStateThatEachKindOfChangeLeftCurrent) {
  struct Case {
    const char* change;
    std::function<void()> make;
    const char* ticked;
  };
  const Case cases[] = {
      {"none yet: the first state added", [] {}, "tA"},
      {"a state of the current machine", [this] { fsm.ChangeStat("StateB"); }, "tB"},
      {"another machine", [this] { fsm.ChangeMechine("Skill"); }, "tC"},
      {"a state of a machine by name", [this] { fsm.ChangeStat("StateA", kNormalMechine); }, "tA"},
      {"a change to a missing state, which makes its machine current",
       [this] { fsm.ChangeStat("NoSuchState", Name("Skill")); }, "tC"},
      {"a change that the exit overrules with the last state",
       [this] {
         fsm.ChangeMechine(kNormalMechine);
         Current().whileExiting = {&fsm, [this] { fsm.Finish("StateZ"); }};
         fsm.ChangeStat("StateB");
       },
       "tZ"},
  };
  // The cases share one machine and build on each other, so their order matters. Notes of the
  // change itself are thrown away, leaving only the tick.
  for (const Case& one : cases) {
    one.make();
    Notes();
    fsm.OnUpdate(ObjectUpdateMgr::kUpdateStep);
    EXPECT_EQ(Notes(), one.ticked) << "after " << one.change;
  }
}

TEST_F(StateMachines, FinishingDropsTheStatesTimersAndTweens) {
  Node* body = NewNode("Body");
  Noting& state = Current();
  After(100, {&state, [&] { state.Note("late"); }});
  state.Own(TweenMove(body, kRight, 0.1f));

  fsm.Finish("StateZ");
  // Outlasts the 0.1 s tween, so a tween that survived the finish would have moved the body by
  // now.
  Wait(0.2f);
  EXPECT_EQ(Notes(), "-A+Z");
  EXPECT_EQ(body->Position(), kZero);
}

}  // namespace
