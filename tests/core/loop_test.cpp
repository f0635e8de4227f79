/*
 * Runs the update loop and the timer services frame by frame and compares what they did with
 * counts or with a trace string. A Stepper counts its calls and then runs a replaceable step; the
 * fixture registers one under a tag with a step that appends a mark to the trace. The order of the
 * marks is thus the order of the calls. Reading the trace also empties it, so each expectation
 * covers just the time since the last reading.
 */
#include "core/loop/countdowns.h"
#include "core/loop/timers.h"
#include "core_test.h"
#include "engine/base/format.h"
#include "engine/scene/clock.h"

namespace {

struct Stepper : Component, IUpdate {
  void OnUpdate(float deltaTime) override {
    seconds += deltaTime;
    ++updates;
    step();
  }
  void OnFixedUpdate(float) override { ++fixedUpdates; }
  void Ring() { ++rings; }

  // Does nothing by default, because OnUpdate calls it without a check and an empty std::function
  // would throw.
  std::function<void()> step = [] {};
  float seconds = 0;
  int updates = 0, fixedUpdates = 0, rings = 0;
};

class UpdateLoop : public CoreTest {
 protected:
  // The step keeps its own copy of the mark, since it runs long after this call has returned. An
  // empty mark counts updates without showing in the trace.
  Stepper* Add(Name tag, const std::string& mark = "") {
    Stepper* stepper = NewNode("Stepper")->Add<Stepper>();
    stepper->step = [this, mark] { trace += mark; };
    StartUpdating(tag, stepper);
    return stepper;
  }
  std::string Step() {
    Frames(1);
    return Trace();
  }
};

TEST_F(UpdateLoop, TakesOneStepAFrameAndLeavesNoBacklogForASlowMotion) {
  Stepper* stepper = Add("a");
  stepper->TimeScale = 0.5f;
  Frames(60, 1.f / 60);
  EXPECT_EQ(stepper->updates, 60);
  EXPECT_NEAR(stepper->fixedUpdates, 50, 1);
  // Sixty updates at half speed add up to 0.4 s, not 0.5, so an update stands for 1/75 s and not
  // for the frame's 1/60.
  EXPECT_NEAR(stepper->seconds, 0.4f, 0.005f);

  Frames(300, 1.f / 30);
  stepper->updates = stepper->fixedUpdates = 0;
  Clock::SetScale(0.1f);
  Frames(60, 1.f / 60);
  // Sixty frames at a tenth of the speed hold 0.1 s: 7.5 updates of 1/75 s, hence 8, and 5 fixed
  // ones of 0.02 s. A backlog from the slow frames before would raise both.
  EXPECT_EQ(stepper->updates, 8);
  EXPECT_NEAR(stepper->fixedUpdates, 5, 1);
}

TEST_F(UpdateLoop, RemovalSwapsInTheLastWhichMissesThatStep) {
  Stepper* a = Add("first", "a");
  Add("second", "x");
  Stepper* b = Add("first", "b");
  Stepper* c = Add("first", "c");
  EXPECT_EQ(Step(), "abcx");

  // Removes itself while the loop stands on it: c moves into the free slot and the loop goes on
  // with b, so c misses this frame and the order becomes c, b. The tag added in the same frame
  // still gets its turn, after the others.
  a->step = [&] {
    StopUpdating("first", a);
    Add("third", "n");
  };
  EXPECT_EQ(Step(), "bxn");
  EXPECT_FALSE(loop->RemoveObj("first", a));
  EXPECT_TRUE(loop->RemoveObj("second", a));

  // A second registration means a second call a frame: c, b, c. Each StopUpdating takes away one
  // entry, leaving c, b and then b alone.
  StartUpdating("first", c);
  EXPECT_EQ(Step(), "cbcxn");
  StopUpdating("first", c);
  EXPECT_EQ(Step(), "cbxn");
  StopUpdating("first", c);
  Destroy(b->node);
  Frames(1);
  trace.clear();
  EXPECT_EQ(Step(), "xn");
}

TEST_F(UpdateLoop, NothingFromTheOldSceneOrItsWipeReachesTheNext) {
  // The exit comes in the middle of the loop's own pass. Neither the next entry under the same tag
  // nor the pending timer may leave a mark.
  Add("old")->step = [&] { loop->OnExitScene(); };
  Add("old", "never");
  After(10, Note("never"));
  EXPECT_EQ(Step(), "");

  // A registration, timers and a tween are all set while the scene changes. The later wait of 0.2
  // s outlasts their 10 ms and 0.05 s, so a survivor would show beside "new".
  ChangeScene([&] {
    Add("old", "wipe");
    After(10, Note("wipe"));
    AfterReal(10, Note("wipe"));
    StartTween(&owner, 0.05f).Then(Note("wipe"));
  });
  trace.clear();
  After(10, Note("new"));
  Wait(0.2f);
  EXPECT_EQ(Trace(), "new");
}

TEST_F(UpdateLoop, ALaterCopyRemovesItself) {
  Node* copy = NewNode("Copy");
  copy->Add<ObjectUpdateMgr>();
  Frames(1);
  EXPECT_FALSE(Alive(copy));
  EXPECT_EQ(ObjectUpdateMgr::Instance(), loop);
}

TEST_F(UpdateLoop, EachObjectGetsEveryHookThatItOverridesAfterAnyRegistration) {
  struct Fixed : Component, IUpdate {
    void OnFixedUpdate(float) override { ++steps; }
    int steps = 0;
  };
  struct Framed : Component, IUpdate {
    void OnUpdate(float) override { ++steps; }
    int steps = 0;
  };
  // Registered through a class that overrides neither, as a base class does for its kinds.
  struct Plain : Component, IUpdate {};
  struct Derived : Plain {
    void OnUpdate(float) override { ++framed; }
    void OnFixedUpdate(float) override { ++fixed; }
    int framed = 0, fixed = 0;
  };
  Fixed* fixed = NewNode("Fixed")->Add<Fixed>();
  Framed* framed = NewNode("Framed")->Add<Framed>();
  Derived* derived = NewNode("Derived")->Add<Derived>();
  StartUpdating("a", fixed);
  StartUpdating("a", framed);
  StartUpdating("a", static_cast<Plain*>(derived));
  Frames(60, 1.f / 60);
  EXPECT_EQ(framed->steps, 60);
  EXPECT_NEAR(fixed->steps, 50, 1);
  EXPECT_EQ(derived->framed, 60);
  EXPECT_NEAR(derived->fixed, 50, 1);

  // A new registration starts with no hook skipped, wherever its entry lands.
  StopUpdating("a", fixed);
  StopUpdating("a", framed);
  StartUpdating("a", framed);
  StartUpdating("a", fixed);
  fixed->steps = framed->steps = 0;
  Frames(60, 1.f / 60);
  EXPECT_EQ(framed->steps, 60);
  EXPECT_NEAR(fixed->steps, 50, 1);
}

using Timers = UpdateLoop;

TEST_F(Timers, ThoseDueInOneTickFireInTheOrderInWhichTheyWereSet) {
  After(90, Note("a"));
  TimerManager::Instance().doFrameOnce(1, Note("b"));
  Every(40, Note("c"));
  After(10, {&owner, [&] { After(1, Note("e")); }});
  // A period of 0 rings once, at once: its mark comes ahead of timers set earlier and is missing
  // from the second trace.
  Every(0, Note("0"));
  Frames(1, 0.1f);
  // After 100 ms, a (90), b (one tick) and c (40 and 80) are due and fire in the order of setting,
  // with c catching up both rings in a row. The timer for e is set during this tick and waits for
  // the next.
  EXPECT_EQ(Trace(), "0abcc");
  Frames(1, 0.025f);
  // At 125 ms c has been due since 120 and e since about 101, yet c was set earlier and goes
  // first.
  EXPECT_EQ(Trace(), "ce");
}

TEST_F(Timers, CancellingTakesTheOldestAndStopsACatchUp) {
  Stepper* bell = Add("a");
  Every(50, {bell, &Stepper::Ring});
  After(100, {bell, &Stepper::Ring});
  // Takes the loop, which is the older of the two. Had it taken the other, the bell would ring
  // about six times in 0.3 s.
  CancelTimer({bell, &Stepper::Ring});
  Wait(0.3f);
  EXPECT_EQ(bell->rings, 1);

  // Declared before it is assigned, so that the lambda can name its own handler when it cancels.
  Handler<> once;
  once = {&owner, [&] {
            trace += "x";
            CancelTimer(once);
            After(500, Note("reused the record"));
          }};
  // A frame of 0.1 s holds ten periods of 10 ms, but the first ring cancels the rest. The timer
  // set inside that ring must not be run by the catch-up still in progress.
  Every(10, once);
  Frames(2, 0.1f);
  EXPECT_EQ(Trace(), "x");
}

TEST_F(Timers, ArgumentsAreKeptAndPlayNoPartInCancelling) {
  const Handler<const std::string&, int> say{
      &owner, [this](const std::string& word, int count) { trace += word + std::to_string(count); }};
  TimerManager& timers = TimerManager::Instance();
  timers.doOnce(10, say, "a", 1);
  timers.doFrameLoop(1, say, "b", 2);
  // Given the handler alone, this removes the older doOnce whatever its arguments were, and leaves
  // the frame loop to ring in both ticks.
  timers.clearTimer(say);
  for (int tick = 0; tick < 2; ++tick) timers.AdvanceTime();
  timers.clearTimer(say);
  Wait(0.1f);
  EXPECT_EQ(Trace(), "b2b2");
}

TEST_F(Timers, OnlyRealTimeRunsDuringAPause) {
  After(100, Note("game"));
  AfterReal(100, Note("real"));
  Clock::SetScale(0);
  Wait(0.5f);
  EXPECT_EQ(Trace(), "real");
  Clock::SetScale(1);
  Wait(0.15f);
  EXPECT_EQ(Trace(), "game");
}

TEST_F(Timers, OnlyTheGameTimeServiceReportsANullHandler) {
  EXPECT_EQ(LogOf([] { After(10, {}); }), "method is null\n");
  EXPECT_EQ(LogOf([] { AfterReal(10, {}); }), "");
  EXPECT_EQ(LogOf([] { UnscaledTimerManager::Instance().doFrameLoop(0, Handler<>{}); }), "");
}

/// Counts the physics steps that the engine takes.
struct PhysicsCounter : Component {
  void OnPhysicsStep() override { ++steps; }
  int steps = 0;
};

TEST_F(UpdateLoop, AScenePlaysTheSameHoweverLongTheOnesBeforeItRan) {
  constexpr float kFrame = 1.f / 60;
  std::string first;
  // Anything that outlives a change of scene, such as a part-filled step, would shift the course
  // by a different amount after each of these counts.
  for (const int framesBefore : {0, 1, 2, 3, 7, 4500}) {
    Frames(framesBefore, kFrame);
    ChangeScene();
    Trace();
    EXPECT_EQ(Clock::Now(), 0);
    Stepper* stepper = Add("a");
    const PhysicsCounter* physics = NewNode("Physics")->Add<PhysicsCounter>();
    After(50, Note("g"));
    Every(30, Note("e"));
    AfterReal(40, Note("r"));
    TimerManager::Instance().doFrameOnce(4, Note("t"));
    std::string course;
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1, kFrame);
      course += Format("{0}{1}/{2}/{3} ", Trace(), stepper->updates, stepper->fixedUpdates, physics->steps);
    }
    // The round with no frames before it sets the standard. A course is never empty, since it
    // holds the counters of each frame, so later rounds do not replace it.
    if (first.empty()) first = course;
    EXPECT_EQ(course, first) << "after " << framesBefore << " frames";
  }
}

/// Timers on a clock that the test sets.
class ClockedTimers : public TimerService {
 public:
  ClockedTimers() : TimerService([] { return now; }, true) {}
  // Static, because the clock function goes to the base constructor before any member of this
  // object exists.
  static inline double now = 0;
};

TEST_F(Timers, KeepWholeMillisecondsAfterAHundredHours) {
  ClockedTimers timers;
  ClockedTimers::now = 100 * 3600;
  int rings = 0;
  timers.doLoop(10, {&owner, [&] { ++rings; }});
  // Ticks of 1/128 s are shorter than the period, so none may ring twice.
  for (int tick = 1; tick <= 128; ++tick) {
    // Dividing by 128 is exact in binary, so the test's clock adds no rounding of its own. At
    // 360,000 s a float could only tell 1/32 s apart, far more than the period of 10 ms.
    ClockedTimers::now = 100 * 3600 + tick / 128.0;
    const int before = rings;
    timers.AdvanceTime();
    ASSERT_LE(rings - before, 1) << "at tick " << tick;
  }
  EXPECT_EQ(rings, 100);
}

TEST_F(Timers, CountdownsRestartWithoutCatchingUp) {
  TimeMgr countdowns;
  const Handler<> looping = Note("l");
  countdowns.Add(1, looping, true);
  countdowns.Add(1, looping, true);
  countdowns.Add(1, Note("o"), false);
  // The 5 s ring l once, not five times, and o for its only time. Then 0.6 s is too short, and the
  // next 0.6 brings 1.2 and another l. Adding the same looping handler twice must not double its
  // mark.
  for (const float seconds : {5.f, 0.6f, 0.6f}) countdowns.OnUpdate(seconds);
  EXPECT_EQ(Trace(), "lol");
}

}  // namespace
