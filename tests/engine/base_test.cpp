/*
 * Checks the small building blocks: rounding and formatting of numbers, seeded random draws, and
 * handlers and signals whose listeners may vanish or change during a call. The rounding functions
 * are compared with the standard library over a shared list of edge values, then pinned down by a
 * few worked results.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"

namespace {

// Derives from Object so that a Handler can belong to it and notice when it is destroyed.
struct Counter : Object {
  void Add() { ++count; }
  void Reset() { count = 0; }
  int count = 0;
};

TEST(Numbers, RoundToEvenAndSaturate) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Cut(-1.9), -1);
  EXPECT_EQ(Cut(1e30), INT_MAX);
  // No number becomes 0, while values beyond an int's range become its nearest end.
  EXPECT_EQ(Cut(NAN), 0);
  EXPECT_EQ(SaturatingAdd(INT_MAX, 5), INT_MAX);
  // The float nearest to 0.35 lies slightly below it, yet the result is 0.4 and not 0.3.
  EXPECT_EQ(F1(0.35f), "0.4");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(F1(-0.01f), "0.0");
  // 1.125 is exactly halfway, and text rounds it up, whereas Round would settle a tie on the even
  // neighbour.
  EXPECT_EQ(F2(1.125f), "1.13");
}

// Kept as doubles, which hold an int's ends and the halves beside them exactly.
constexpr double kLargest = INT_MAX, kSmallest = INT_MIN;

/// Halves and whole numbers of both signs, their neighbours, both ends of an int's range and beyond, and no number.
const std::vector<double> kRoundingEdges = {-3.5,
                                            -2.5,
                                            -2.0,
                                            -1.5,
                                            -0.5,
                                            -0.0,
                                            0.0,
                                            0.5,
                                            1.0,
                                            1.5,
                                            2.5,
                                            std::nextafter(0.5, 0.0),
                                            std::nextafter(0.5, 1.0),
                                            std::nextafter(-0.5, 0.0),
                                            std::nextafter(-0.5, -1.0),
                                            std::nextafter(-1.0, 0.0),
                                            std::nextafter(1.0, 2.0),
                                            1e9 + 0.5,
                                            -1e9 - 0.5,
                                            kLargest - 1.5,
                                            kLargest - 0.5,
                                            std::nextafter(kLargest, 0.0),
                                            kLargest,
                                            kLargest + 0.5,
                                            kSmallest + 0.5,
                                            kSmallest,
                                            kSmallest - 0.5,
                                            kSmallest - 1,
                                            1e30,
                                            -1e30,
                                            double(INFINITY),
                                            -double(INFINITY),
                                            double(NAN)};

TEST(Numbers, RoundAgreesWithTheLibraryAndSaturates) {
  // nearbyint settles ties on the even number in the default rounding mode, and Cut then supplies
  // the limits and the 0 for no number.
  for (const double value : kRoundingEdges) EXPECT_EQ(Round(value), Cut(std::nearbyint(value))) << value;
  EXPECT_EQ(Round(-2.5), -2);
  // Halfway between INT_MAX - 1 and INT_MAX; INT_MAX is odd, so the tie goes to the one below.
  EXPECT_EQ(Round(kLargest - 0.5), INT_MAX - 1);
  EXPECT_EQ(Round(kSmallest - 0.5), INT_MIN);
}

TEST(Numbers, FloorAndCeilAgreeWithTheLibraryAndSaturate) {
  for (const double value : kRoundingEdges) {
    EXPECT_EQ(Floor(value), Cut(std::floor(value))) << value;
    EXPECT_EQ(Ceil(value), Cut(std::ceil(value))) << value;
  }
  EXPECT_EQ(Floor(-0.5), -1);
  // Here INT_MAX is the true result and not a limit being applied.
  EXPECT_EQ(Ceil(kLargest - 0.5), INT_MAX);
  EXPECT_EQ(Floor(NAN), 0);
  EXPECT_EQ(Ceil(NAN), 0);
}

TEST(Random, WholeDrawsLeaveOutTheUpperBoundAndFollowTheSeed) {
  // The same seed must give both generators the same sequence, draw by draw.
  Random first(7), second(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int draw = first.Int(-1, 3);
    EXPECT_EQ(draw, second.Int(-1, 3));
    seen.insert(draw);
  }
  // 3 never comes up, and 200 draws are plenty to meet each of the four values below it.
  EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
  // An empty range gives its lower bound.
  EXPECT_EQ(first.Int(4, 4), 4);
}

TEST(Handler, IsEqualByObjectAndMethodAndGoesWithItsOwner) {
  Counter kept;
  auto leaving = std::make_unique<Counter>();
  const Handler<> add{&kept, &Counter::Add};
  EXPECT_TRUE(add == Handler<>(&kept, &Counter::Add));
  EXPECT_FALSE(add == Handler<>(&kept, &Counter::Reset));
  EXPECT_FALSE(add == Handler<>(leaving.get(), &Counter::Add));

  const Handler<> owned{leaving.get(), [&] { kept.Add(); }};
  owned();
  leaving.reset();
  // The owner is gone, so this call does nothing. The lambda touches only kept, which is still
  // alive, and its count stays at 1.
  owned();
  EXPECT_EQ(kept.count, 1);
}

TEST(Signal, MayChangeWhileItIsCalled) {
  Counter removed, added;
  Signal<> signal;
  signal.Add({&added, [&] {
                // Clears the list that holds this very listener while it is running, and the loop
                // below still uses its captures.
                signal.Clear();
                for (int i = 0; i < 20; ++i) signal.Add({&added, &Counter::Add});
              }});
  signal.Add({&removed, &Counter::Add});
  signal();
  // Listeners added during a call wait for the next one, and those removed during it are no longer
  // reached, although removed was listed when the call began.
  EXPECT_EQ(added.count, 0);
  signal();
  EXPECT_EQ(added.count, 20);
  EXPECT_EQ(removed.count, 0);
}

}  // namespace
