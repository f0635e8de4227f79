#include "engine/physics/crowd_push.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/base/random.h"

namespace {

constexpr float kSmallest = 0.3f;
constexpr float kLargest = 0.5f;
constexpr float kMargin = 0.08f;
constexpr float kLongestPushInRadii = 0.9f;

struct Crowd {
  std::vector<CrowdDisc> discs;
  std::vector<CrowdContact> contacts;
};

/// A row of a table of cases.
template <class Fixture>
struct Named {
  const char* name;
  Fixture crowd;
};

/// Every pair of discs within reach, met from the earlier one, as the crowd lists them.
Crowd Gathered(std::vector<CrowdDisc> discs, Random& random) {
  Crowd crowd{.discs = std::move(discs)};
  const int count = static_cast<int>(crowd.discs.size());
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      const float reach = crowd.discs[a].radius + crowd.discs[b].radius + kMargin;
      if (LengthSquared(crowd.discs[a].position - crowd.discs[b].position) > reach * reach) continue;
      crowd.contacts.push_back({a, b, random.Float(0.1f, 0.9f)});
    }
  }
  return crowd;
}

/// `count` discs scattered over a square of `side`, some of them dropped on the very spot of one before.
Crowd Scattered(int count, float side, float onOneSpot, std::uint64_t seed) {
  Random random(seed);
  std::vector<CrowdDisc> discs;
  for (int i = 0; i < count; ++i) {
    Vec2 at{random.Float(0, side), random.Float(0, side)};
    if (i > 0 && random.Float(0, 1) < onOneSpot) at = discs[random.Int(0, i)].position;
    // Some a hair apart, closer than a push has a direction for.
    if (i > 0 && random.Float(0, 1) < onOneSpot) at = discs[i - 1].position + Vec2{3e-5f, 0};
    discs.push_back({.position = at, .radius = random.Float(kSmallest, kLargest)});
  }
  return Gathered(std::move(discs), random);
}

/// A row in which each disc overlaps the next, so that each push waits for the one before it.
Crowd Row(int count) {
  Random random(7);
  std::vector<CrowdDisc> discs;
  for (int i = 0; i < count; ++i) discs.push_back({.position = {0.7f * i, 0.01f * i}, .radius = 0.4f});
  return Gathered(std::move(discs), random);
}

/// Pairs far apart, the two of each on one spot, so that every round holds a contact that has no direction to push
/// along.
Crowd PairsOnOneSpot(int pairs, std::uint64_t seed) {
  Random random(seed);
  std::vector<CrowdDisc> discs;
  for (int i = 0; i < pairs; ++i) {
    const Vec2 at{random.Float(-0.1f, 0.1f) + 3.f * i, random.Float(-0.1f, 0.1f)};
    for (int one = 0; one < 2; ++one) discs.push_back({.position = at, .radius = random.Float(kSmallest, kLargest)});
  }
  return Gathered(std::move(discs), random);
}

bool SameBits(const std::vector<CrowdDisc>& a, const std::vector<CrowdDisc>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(a[i].position) != std::bit_cast<std::uint64_t>(b[i].position)) return false;
  }
  return true;
}

TEST(CrowdPush, RoundsMoveEveryDiscAsTheContactsInTheirOwnOrderDo) {
  using Case = Named<Crowd>;
  Case cases[] = {
      {"packed", Scattered(600, 8, 0, 1)},
      {"packed, some on one spot", Scattered(400, 7, 0.1f, 2)},
      {"loose", Scattered(300, 20, 0, 3)},
      {"a wave spawned on one spot", Scattered(40, 0, 0, 4)},
      {"a row", Row(50)},
      {"pairs each on one spot", PairsOnOneSpot(61, 8)},
      {"fewer than four", Scattered(3, 0.5f, 0, 5)},
      {"nobody", Crowd{}},
  };
  constexpr int kPasses = 3;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CrowdDisc> inTurn = c.crowd.discs;
    std::vector<CrowdDisc> inRounds = c.crowd.discs;
    PushRounds rounds;
    rounds.Plan(c.crowd.contacts, static_cast<int>(inRounds.size()));
    for (int pass = 0; pass < kPasses; ++pass) {
      PushApart(inTurn, c.crowd.contacts);
      rounds.PushApart(inRounds);
    }
    EXPECT_TRUE(SameBits(inTurn, inRounds));
    if (c.crowd.contacts.size() > 1) {
      EXPECT_FALSE(SameBits(inTurn, c.crowd.discs)) << "nothing was pushed";
    }
  }
}

/// Each disc came by a stride of up to `longest` in any direction, or stood still with the chance `standing`.
std::vector<CrowdMotion> Motions(const Crowd& crowd, float longest, float standing, std::uint64_t seed) {
  Random random(seed);
  std::vector<CrowdMotion> motions;
  for (const CrowdDisc& disc : crowd.discs) {
    const Vec2 stride{random.Float(-longest, longest), random.Float(-longest, longest)};
    motions.push_back({.found = disc.position, .stride = random.Float(0, 1) < standing ? kZero : stride});
  }
  return motions;
}

TEST(CrowdPush, SharesAreTheWalkersOwnForEveryContact) {
  struct Case {
    const char* name;
    Crowd crowd;
    std::vector<CrowdMotion> motions;
  };
  const Crowd packed = Scattered(500, 8, 0.1f, 11);
  const Crowd headOn{.discs = {{.position = {0, 0}}, {.position = {0.6f, 0}}},
                     .contacts = {{.a = 0, .b = 1}, {.a = 1, .b = 0}}};
  Case cases[] = {
      {"walking", packed, Motions(packed, 0.2f, 0, 1)},
      {"some standing", packed, Motions(packed, 0.2f, 0.5f, 2)},
      {"all standing", packed, Motions(packed, 0, 0, 3)},
      {"long and short strides", packed, Motions(packed, 2, 0.1f, 4)},
      {"a wave on one spot", Scattered(30, 0, 0, 5), Motions(Scattered(30, 0, 0, 5), 0.1f, 0, 6)},
      {"fewer than four", headOn, {{.found = {0, 0}, .stride = {0.1f, 0}}, {.found = {0.6f, 0}}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CrowdContact> contacts = c.crowd.contacts;
    for (CrowdContact& contact : contacts) contact.shareOfA = -1;
    ShareOut(contacts, c.motions);
    for (const CrowdContact& contact : contacts) {
      const CrowdMotion& a = c.motions[contact.a];
      const CrowdMotion& b = c.motions[contact.b];
      const float expected = ShareOfWalker(a.stride, b.stride, b.found - a.found);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(contact.shareOfA), std::bit_cast<std::uint32_t>(expected))
          << contact.a << " and " << contact.b;
    }
  }
  // Whoever walks into one that stands gives way most.
  std::vector<CrowdContact> contacts = headOn.contacts;
  ShareOut(contacts, cases[5].motions);
  EXPECT_GT(contacts[0].shareOfA, 0.5f);
  EXPECT_LT(contacts[1].shareOfA, 0.5f);
}

/// Discs scattered round their anchors up to `farthest` away, some exactly on them and some exactly at the bound.
struct Anchored {
  std::vector<CrowdDisc> discs;
  std::vector<Vec2> anchors;
};

Anchored AroundAnchors(int count, float farthest, std::uint64_t seed) {
  Random random(seed);
  Anchored crowd;
  for (int i = 0; i < count; ++i) {
    const Vec2 anchor{random.Float(-50, 50), random.Float(-50, 50)};
    const float radius = random.Float(kSmallest, kLargest);
    Vec2 at = anchor + Vec2{random.Float(-farthest, farthest), random.Float(-farthest, farthest)};
    if (i % 7 == 3) at = anchor;
    if (i % 7 == 5) at = anchor + Vec2{radius * kLongestPushInRadii, 0};
    crowd.discs.push_back({.position = at, .radius = radius});
    crowd.anchors.push_back(anchor);
  }
  return crowd;
}

TEST(CrowdPush, DiscsAreKeptNearTheirAnchorsAsOneByOne) {
  using Case = Named<Anchored>;
  Case cases[] = {
      {"all near", AroundAnchors(101, 0.1f, 1)},
      {"some far", AroundAnchors(203, 0.6f, 2)},
      {"all far", AroundAnchors(64, 5, 3)},
      {"fewer than four", AroundAnchors(3, 5, 4)},
      {"nobody", Anchored{}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CrowdDisc> discs = c.crowd.discs;
    KeepNearAnchors(discs, c.crowd.anchors, kLongestPushInRadii);
    for (size_t i = 0; i < discs.size(); ++i) {
      const CrowdDisc& was = c.crowd.discs[i];
      const Vec2 expected = NearAnchor(was.position, c.crowd.anchors[i], was.radius * kLongestPushInRadii);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(discs[i].position), std::bit_cast<std::uint64_t>(expected)) << i;
      EXPECT_LE(Distance(discs[i].position, c.crowd.anchors[i]), was.radius * kLongestPushInRadii * 1.0001f) << i;
    }
  }
  // Pulled straight back toward the anchor, not merely near it.
  const Vec2 pulled = NearAnchor({3, 4}, kZero, 1);
  EXPECT_FLOAT_EQ(pulled.x, 0.6f);
  EXPECT_FLOAT_EQ(pulled.y, 0.8f);
}

/// A post, a turned slab and a thin upright plank, as far out in the world as a map reaches, where places round most.
constexpr Vec2 kFarOut{700, -650};
const Shape kWalls[] = {
    Shape::Circle(kFarOut, 0.6f),
    Shape::Box(kFarOut + Vec2{2, 0}, {1, 2}, DirectionOf(30)),
    Shape::Box(kFarOut + Vec2{-1.5f, 0}, {0.05f, 3}, kRight),
};

/// Where a member of the crowd set out and where its pushes took it.
struct Line {
  Vec2 from;
  Vec2 to;
};

/// Lines from places scattered round the walls, as long as `longest` at most.
std::vector<Line> LinesAround(int count, float longest, std::uint64_t seed) {
  Random random(seed);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    const Vec2 from = kFarOut + Vec2{random.Float(-3, 4), random.Float(-2, 2)};
    lines.push_back({from, from + random.Direction() * random.Float(0, longest)});
  }
  return lines;
}

/// Lines straight at the plank, as long as their gap to it, or a hair more or less.
std::vector<Line> LinesToTheBound() {
  const Vec2 face = kFarOut + Vec2{-1.5f + 0.025f, 0.3f};
  std::vector<Line> lines;
  for (const float gap : {0.001f, 0.2f, 0.5f}) {
    for (const float more : {-1e-4f, 0.f, 1e-4f, 0.01f}) lines.push_back({face + Vec2{gap, 0}, face - Vec2{more, 0}});
  }
  return lines;
}

TEST(CrowdPush, ALineCrossesAWallWhereItEntersAny) {
  using Case = Named<std::vector<Line>>;
  const Case cases[] = {
      {"short steps", LinesAround(400, 0.1f, 1)},
      {"long strides", LinesAround(400, 1.5f, 2)},
      {"right at the bound", LinesToTheBound()},
      {"from inside, and a step in the open",
       {{kFarOut, kFarOut + Vec2{0.01f, 0}},
        {kFarOut + Vec2{2, 0}, kFarOut + Vec2{2, 0}},
        {kFarOut + Vec2{0, 3}, kFarOut + Vec2{0.05f, 3}}}},
  };
  std::vector<const Shape*> walls;
  for (const Shape& wall : kWalls) walls.push_back(&wall);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int crossing = 0;
    for (const Line& line : c.crowd) {
      const Ray ray = Ray::Between(line.from, line.to);
      const bool enters = std::ranges::any_of(kWalls, [&](const Shape& wall) { return ray.Enters(wall).has_value(); });
      ASSERT_EQ(CrossesAny(line.from, line.to, walls), enters)
          << line.from.x << ", " << line.from.y << " to " << line.to.x << ", " << line.to.y;
      crossing += enters;
    }
    // Each case holds lines either way, or it would show nothing.
    EXPECT_GT(crossing, 0);
    EXPECT_LT(crossing, std::ssize(c.crowd));
  }
}

}  // namespace
