/*
 * Checks in which order the event buses call their listeners, and who is still called when
 * handlers add or remove others during an event. Listeners write their marks into one shared
 * trace, which Heard empties after raising the event.
 */
#include "core/events/events.h"

#include "core_test.h"

namespace {

// Every letter makes a class of its own, because the buses keep their slots by class. The mark
// tells two objects of one class apart.
template <char Letter>
struct Listener : Object {
  explicit Listener(std::string& trace, std::string mark = {Letter}) : trace(trace), mark(std::move(mark)) {
    Listen(Events::GameWon, {this, &Listener::Hear});
  }
  void Hear() {
    trace += mark;
    then();
  }

  std::string& trace;
  std::string mark;
  std::function<void()> then = [] {};
};

class EventBuses : public CoreTest {
 protected:
  std::string Heard() {
    Raise(Events::GameWon);
    return Trace();
  }
};

TEST_F(EventBuses, ClassesKeepTheirSlotsAndANewOneTakesTheLastVacated) {
  Listener<'a'> a(trace);
  Listener<'b'> b(trace);
  Listener<'c'> c(trace);
  Listener<'a'> secondA(trace, "A");
  EXPECT_EQ(Heard(), "aAbc");

  // Removing a single handler keeps the slot for its class: B later gets the place before c, while
  // the new class d goes to the end.
  StopListening(Events::GameWon, {&b, &Listener<'b'>::Hear});
  Listener<'d'> d(trace);
  Listener<'b'> secondB(trace, "B");
  EXPECT_EQ(Heard(), "aABcd");

  // Removing by owner silences the whole class, A included, and frees its slot. The slot of c was
  // freed last, so e comes between B and d.
  StopListening(&a);
  StopListening(&c);
  Listener<'e'> e(trace);
  EXPECT_EQ(Heard(), "Bed");
}

TEST_F(EventBuses, EveryoneStillThereHearsOnceWhateverTheHandlersChange) {
  Listener<'a'> a(trace);
  Listener<'b'> b(trace);
  auto c = std::make_unique<Listener<'c'>>(trace);
  Listener<'d'> d(trace);
  std::optional<Listener<'b'>> lateB;
  std::optional<Listener<'d'>> lateD;
  a.then = [&] { StopListening(&a); };
  b.then = [&] {
    c.reset();
    lateB.emplace(trace, "B");
    lateD.emplace(trace, "D");
  };
  // The destroyed c is silent. B comes too late, as its class is being called already, but D joins
  // a class whose turn is still ahead.
  EXPECT_EQ(Heard(), "abdD");

  b.then = [] { EventManager_ton::Instance().RemoveAllEvent(); };
  EXPECT_EQ(Heard(), "b");
}

TEST_F(EventBuses, EventsOfOneNameAndRemovalsGoByPayload) {
  Listener<'a'> a(trace);
  Listen(Events::GameWonWithItems, {&a, [&](const ItemTable&) { trace += "items"; }});
  Listen(Events::CoinsChanged, {&a, [&](int coins) { trace += std::to_string(coins); }});
  EXPECT_EQ(Heard(), "a");

  EventManager_ton::Instance().RemoveAllEvent(&a);
  // Handlers are removed per payload type, so the one taking an int is left and hears the 7.
  EventManager_ton::Instance().RemoveAllEvent<const ItemTable&>(&a);
  Raise(Events::GameWonWithItems, {});
  Raise(Events::CoinsChanged, 7);
  EXPECT_EQ(Heard(), "7");
}

}  // namespace
