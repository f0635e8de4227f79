/*
 * Checks collider queries and crowd physics in small scenes. Queries are compared with a
 * brute-force search while colliders move, turn, scale and switch on and off, and with corners and
 * hits that can be worked out by hand. The crowd tests place walkers and walls, run fixed physics
 * steps and then measure the gaps that are left. Random places come from a fixed seed, so a
 * failing round can be repeated.
 */
#include "engine/base/random.h"
#include "engine/physics/queries.h"
#include "engine/physics/shape.h"
#include "engine/scene/clock.h"
#include "support/engine_test.h"

namespace {

constexpr int kEnemy = 6;
constexpr int kPlayer = 8;
constexpr int kBarrier = 17;
constexpr float kRadius = 0.4f;
// Far beyond the other regions of the query test, which end near x = 910.
constexpr Vec2 kParked{20000, 20000};

class Physics : public EngineTest {
 protected:
  template <class T>
  T* Place(Vec2 at, int layer) {
    // Position and layer are set before the component is added, so it begins life where it
    // belongs.
    Node* node = NewNode("Thing");
    node->SetPosition(at);
    node->SetLayer(layer);
    return node->Add<T>();
  }

  Node* Walker(Vec2 at) {
    CircleCollider* circle = Place<CircleCollider>(at, kEnemy);
    circle->SetRadius(kRadius);
    circle->node->Add<Body>();
    // Entered here, a node is steered by Chase and measured by SmallestDistance; a test that wants
    // it left out must erase it.
    return walkers.emplace_back(circle->node);
  }

  // Both corners are included, and each whole coordinate gets a box of its own, so a wall is full
  // of seams. {2, -30} to {2, 30} makes 61 boxes, with faces at x = 1.5 and 2.5.
  void Wall(Vec2i first, Vec2i last) {
    for (int x = first.x; x <= last.x; ++x) {
      for (int y = first.y; y <= last.y; ++y) Place<BoxCollider>(Vec2(x, y), kBarrier);
    }
  }

  // Walkers are set forward before every step, however far the last one pushed them back, so the
  // crowd keeps pressing toward the goal.
  void Chase(Vec2 goal, float speed, int steps) {
    for (int step = 0; step < steps; ++step) {
      for (Node* walker : walkers)
        walker->SetPosition(MoveToward(walker->Position(), goal, speed * Clock::kPhysicsStep));
      Frames(1, Clock::kPhysicsStep);
    }
  }

  float SmallestDistance() const {
    // Stays INFINITY with fewer than two walkers.
    float smallest = INFINITY;
    for (int a = 0; a < Count(walkers); ++a) {
      for (int b = 0; b < a; ++b)
        smallest = std::min(smallest, Distance(walkers[a]->Position(), walkers[b]->Position()));
    }
    return smallest;
  }

  Vec2 Anywhere(float reach) { return {random.Float(-reach, reach), random.Float(-reach, reach)}; }

  Random random{7};
  std::vector<Node*> walkers;
  // Its size is also the limit given to BruteForce, so a crowded place tests which matches are
  // kept as well.
  std::array<Collider*, 8> found{};
  std::array<RayHit, 8> hits{};
};

// Gives the box whenever the node has one, whichever collider was passed, so it suits nodes with a
// single collider. A circle scales by x alone.
Shape ShapeOf(Collider* collider) {
  const Node* node = collider->node;
  if (const auto* box = node->Get<BoxCollider>()) {
    return Shape::Box(box->Center(), box->Size() * node->Scale(), node->Right());
  }
  return Shape::Circle(collider->Center(), node->Get<CircleCollider>()->Radius() * node->Scale().x);
}

/// The first `most` of the colliders that `measure` gives a distance for, nearest and then earliest first.
template <class Measure>
std::vector<Collider*> BruteForce(const std::vector<Collider*>& all, LayerMask layers, int most, Measure measure) {
  // A multimap keeps equal keys in the order they were added, so ties go to the collider that
  // stands earlier in `all`.
  std::multimap<float, Collider*> matches;
  for (Collider* collider : all) {
    if (!collider->Running() || !layers.Has(collider->node->Layer())) continue;
    if (const std::optional<float> distance = measure(ShapeOf(collider))) matches.emplace(*distance, collider);
  }
  std::vector<Collider*> best;
  for (const auto& [distance, collider] : matches) {
    if (Count(best) < most) best.push_back(collider);
  }
  return best;
}

TEST_F(Physics, QueriesAgreeWithBruteForceWhileTheSceneChanges) {
  std::vector<Collider*> all;
  for (int i = 0; i < 600; ++i) {
    all.push_back(i % 3 ? static_cast<Collider*>(Place<CircleCollider>(Anywhere(15), kEnemy))
                        : Place<BoxCollider>(Anywhere(15), kEnemy));
  }
  int matches = 0;
  for (int round = 0; round < 500; ++round) {
    const int index = random.Int(0, Count(all));
    Node* node = all[index]->node;
    // Half the rounds stay round the origin; the others carry a node to a distant region.
    const Vec2 region = std::array{kZero, kZero, kZero, Vec2(192, 0), Vec2(895, 0), kParked}[round % 6];
    node->SetPosition(region + Anywhere(15));
    node->SetRotation(random.Float(0, 360));
    node->SetScale(random.Float(0.2f, round % 7 ? 1.5f : 12));
    node->SetLayer(round % 5 ? kEnemy : kPlayer);
    if (round % 4 == 0) node->SetActive(!node->Active());
    // A collider that starts again counts as the newest in a tie, so its entry moves to the end
    // while the rest keep their order. For one just switched off the place does not matter, as
    // BruteForce skips it.
    if (round % 4 == 0) std::rotate(all.begin() + index, all.begin() + index + 1, all.end());

    const LayerMask layers = round % 2 ? LayerMask::Of(kEnemy) : LayerMask::All();
    const Vec2 at = region + Anywhere(15);
    // One round in eleven may reach up to 300, enough to span the 192 between the first two
    // regions.
    const float size = random.Float(0, round % 11 ? 3 : 300);
    const float degrees = random.Float(0, 360);
    const auto expectArea = [&](const Shape& area, Colliders result) {
      const auto measure = [&](const Shape& shape) {
        // Overlap decides who matches, but the ranking goes by the distance between centres.
        return Overlap(area, shape) ? std::optional(LengthSquared(shape.center - at)) : std::nullopt;
      };
      EXPECT_EQ(std::vector(result.begin(), result.end()), BruteForce(all, layers, Count(found), measure)) << round;
      matches += Count(result);
    };
    expectArea(Shape::Circle(at, 0), AllAtPoint(at, layers, found));
    expectArea(Shape::Circle(at, size), AllInCircle(at, size, layers, found));
    expectArea(Shape::Box(at, {size * 3, 1}, DirectionOf(degrees)),
               AllInBox(at, {size * 3, 1}, degrees, layers, found));

    // Along a ray, matches are ranked by where it enters them, not by their centres.
    const Ray ray = Ray::Along(at, DirectionOf(degrees), size * 6);
    std::vector<Collider*> struck;
    for (const RayHit& hit : AllOnRay(at, DirectionOf(degrees), size * 6, layers, hits)) struck.push_back(hit.collider);
    EXPECT_EQ(struck, BruteForce(all, layers, Count(hits), [&](const Shape& shape) { return ray.Enters(shape); }));
  }
  // Agreement on empty results would show nothing, so plenty of matches must have come up.
  EXPECT_GT(matches, 2000);
}

TEST_F(Physics, AMoveJustBeforeTheSceneGoesCountsInTheNext) {
  // Too short for a physics step, which would read the grids and so hear of the moves before the switch.
  constexpr float kNoStep = Clock::kPhysicsStep / 4;
  AddContent(Table::Scenes, R"(
First: {children: {Going: {CircleCollider: {}}, Staying: {CircleCollider: {}}}}
Second: {children: {Other: {}}}
)");
  LoadScene("First");
  Node* going = Scene::Current().Find("Going");
  Node* staying = Scene::Current().Find("Staying");
  KeepAcrossScenes(staying);
  Scene::Current().BeginLoad("Second");
  Frames(2, kNoStep);

  // Both nodes move after the load has begun and before the switch, so the next scene must learn
  // of Staying's move and forget Going.
  going->SetPosition({5, 0});
  staying->SetPosition({9, 0});
  Scene::Current().AllowSwitch();
  Frames(1, kNoStep);
  ASSERT_EQ(Scene::Current().SceneName(), "Second");
  EXPECT_EQ(NearestInCircle({9, 0}, 0.1f, LayerMask::All()), staying->Get<Collider>());
  // This circle covers the origin, where both began, and (5, 0), where Going went last.
  EXPECT_FALSE(NearestInCircle(kZero, 6, LayerMask::All()));
}

TEST_F(Physics, EveryColliderOnANodeFollowsItsMoves) {
  CircleCollider* first = Place<CircleCollider>(kZero, kEnemy);
  Node* node = first->node;
  auto* box = node->Add<BoxCollider>();
  auto* far = node->Add<CircleCollider>();
  far->SetOffset({3, 0});
  const auto at = [&](Vec2 point) {
    std::vector<Collider*> met;
    for (Collider* collider : AllAtPoint(point, LayerMask::All(), found)) met.push_back(collider);
    // Sorted by address, because only who was met matters here, not the order.
    std::ranges::sort(met);
    return met;
  };
  const auto sorted = [](std::vector<Collider*> colliders) {
    std::ranges::sort(colliders);
    return colliders;
  };

  node->SetPosition({10, 0});
  EXPECT_EQ(at({10, 0}), sorted({first, box}));
  // The offset goes along with the node: 10 + 3 = 13 now, and -10 + 3 = -7 after the second move.
  EXPECT_EQ(at({13, 0}), sorted({far}));
  EXPECT_TRUE(at(kZero).empty());

  // One that stops listening leaves the grid, and those after it still hear of the moves.
  first->SetEnabled(false);
  node->SetPosition({-10, 0});
  EXPECT_EQ(at({-10, 0}), sorted({box}));
  EXPECT_EQ(at({-7, 0}), sorted({far}));
  EXPECT_TRUE(at({10, 0}).empty());
}

TEST_F(Physics, ShapesFollowTheTurnAndScaleOfTheirParents) {
  // Turned by 90 degrees and doubled, the 4 by 1 box is 2 wide and 8 high, covering x from 9 to 11
  // and y from -4 to 4.
  Node* arm = Build("{position: [10, 0], rotation: 90, scale: 2, children: {Tip: {BoxCollider: {size: [4, 1]}}}}");
  const LayerMask any = LayerMask::All();
  EXPECT_TRUE(NearestAtPoint({10.9f, 3.9f}, any));
  EXPECT_FALSE(NearestAtPoint({11.1f, 0}, any));
  // Off the corner at (11, 4).
  EXPECT_FALSE(NearestInCircle({12, 5}, 1.4f, any));
  // The corner is sqrt(2), about 1.414, away, just between the two radii.
  EXPECT_TRUE(NearestInCircle({12, 5}, 1.42f, any));
  // Turned by -45 degrees, the box faces the corner with its long side, half its height away: 1.4
  // falls short and 1.425 reaches.
  EXPECT_FALSE(NearestInBox({12, 5}, {10, 2.8f}, -45, any));
  EXPECT_TRUE(NearestInBox({12, 5}, {10, 2.85f}, -45, any));

  // The direction need not have length 1. The ray meets the left face at x = 9, and the segment
  // below ends 0.1 before it.
  const RayHit hit = FirstOnRay({0, 1}, {5, 0}, INFINITY, any);
  EXPECT_NEAR(Distance(hit.point, {9, 1}), 0, 1e-4f);
  EXPECT_NEAR(Distance(hit.normal, kLeft), 0, 1e-4f);
  EXPECT_FALSE(FirstOnSegment({0, 1}, {8.9f, 1}, any));
  EXPECT_FALSE(FirstOnRay({0, 1}, kLeft, INFINITY, any));

  Destroy(arm);
  Frames(1);
  EXPECT_FALSE(NearestInCircle(kZero, INFINITY, any));
}

TEST_F(Physics, RaysMeetCirclesAndOddArgumentsFindNothing) {
  Collider* older = Place<CircleCollider>({3, 0.3f}, kEnemy);
  Place<CircleCollider>({3, -0.3f}, kEnemy);
  // A collider at no real place must not be found, nor disturb the search for the others.
  Place<BoxCollider>({NAN, 0}, kEnemy);
  const LayerMask any = LayerMask::All();
  // Both circles are equally far from the origin, so the older one wins.
  EXPECT_EQ(NearestInCircle(kZero, 5, any), older);
  // The centre lies 0.3 off the ray and the radius is 0.5, so the ray enters sqrt(0.25 - 0.09) =
  // 0.4 before x = 3.
  EXPECT_NEAR(FirstOnRay(kZero, kRight, 5, any).distance, 2.6f, 1e-4f);
  // Without a direction, a ray still strikes the circle it starts in, at its own start.
  EXPECT_EQ(FirstOnRay({3, 0.5f}, kZero, 5, any).point, Vec2(3, 0.5f));
  EXPECT_FALSE(FirstOnRay({4, 0}, kRight, 5, any));
  EXPECT_FALSE(FirstOnRay({NAN, 0}, kRight, 5, any));
  EXPECT_FALSE(NearestInCircle({NAN, 0}, 5, any));
  EXPECT_TRUE(AllInCircle(kZero, 5, any, {}).empty());
}

TEST_F(Physics, FourHundredChasersStayApartAndOutsideWalls) {
  Wall({2, -30}, {2, 30});
  Wall({-5, -2}, {-3, -1});
  for (int i = 0; i < 400; ++i) Walker(Vec2(-14, 0) + Anywhere(14));
  // The goal lies behind the wall, so the whole crowd is pressed against the face at x = 1.5 for
  // 600 steps.
  Chase({3.5f, 0}, 3, 600);

  // Two that just touch are 2 * kRadius = 0.8 apart; under this pressure they may sink into each
  // other down to 0.56.
  EXPECT_GT(SmallestDistance(), 1.4f * kRadius);
  for (Node* walker : walkers) {
    EXPECT_LT(walker->Position().x, 1.5f);
    EXPECT_FALSE(NearestInCircle(walker->Position(), kRadius * 0.9f, LayerMask::Of(kBarrier)));
  }
}

TEST_F(Physics, AWaveSpawnedOnOneSpotSpreadsOutWithoutCrossingTheWall) {
  Wall({1, -20}, {1, 20});
  // All share exactly one position, which gives no pair a direction to part in.
  for (int i = 0; i < 200; ++i) Walker(kZero);
  Frames(150, Clock::kPhysicsStep);
  EXPECT_GT(SmallestDistance(), 1.8f * kRadius);
  for (Node* walker : walkers) EXPECT_LT(walker->Position().x, 0.5f);
}

TEST_F(Physics, ABigBodyAndTheSmallOnesThatCrowdItKeepApart) {
  // A body this big is kept apart from the small fry, so the two must meet across their kinds. Others of its size stand
  // far off, so that their grid holds enough to be searched cell by cell, and its cells are numbered apart from theirs.
  constexpr float kBigRadius = 2;
  for (int i = 0; i < 4; ++i) Walker({15.f + 5 * i, 0})->Get<CircleCollider>()->SetRadius(kBigRadius);
  // Forgets the distant ones, so that Chase does not draw them in.
  walkers.clear();
  Node* big = Walker(kZero);
  big->Get<CircleCollider>()->SetRadius(kBigRadius);
  for (int i = 0; i < 60; ++i) Walker(Anywhere(2.5f));
  // The big body goes from the list too: it is not steered, but may be pushed, so its position is
  // read afresh below.
  walkers.erase(walkers.begin());
  Chase(kZero, 2, 100);

  for (Node* walker : walkers) EXPECT_GT(Distance(walker->Position(), big->Position()), kBigRadius + kRadius * 0.9f);
  EXPECT_GT(SmallestDistance(), 1.4f * kRadius);
}

TEST_F(Physics, WallsEjectOnlySolidBodiesOfTheCrowd) {
  // The wall fills x from -2.5 to 2.5. For the buried one at 0.8 the right face is nearest, so it
  // should come to rest at 2.5 + 0.4 = 2.9.
  Wall({-2, -6}, {2, 20});
  Node* buried = Walker({0.8f, 0});
  Node* flier = Walker({0, 4});
  flier->Get<Body>()->excludedLayers = LayerMask::Of(kBarrier);
  Node* ghost = Walker({0, 8});
  ghost->Get<Collider>()->SetSolid(false);
  Node* corpse = Walker({0, 12});
  corpse->SetLayer(0);
  // It has been a member of the crowd, and loses its body in the wall.
  Node* stripped = Walker({0, 16});
  Frames(1, Clock::kPhysicsStep);
  Destroy(stripped->Get<Body>());
  Frames(1, Clock::kPhysicsStep);
  // Put back in the middle, as the steps with a body may have moved it.
  stripped->SetPosition({0, 16});
  Frames(2, Clock::kPhysicsStep);

  EXPECT_NEAR(buried->Position().x, 2.5f + kRadius, 1e-3f);
  // Each lacks one condition: the layer is excluded, the collider is not solid, the node's layer
  // is 0, or the body is gone.
  for (Node* unmoved : {flier, ghost, corpse, stripped}) EXPECT_EQ(unmoved->Position().x, 0);

  // Changes while running count from the next step.
  ghost->Get<Collider>()->SetSolid(true);
  stripped->Add<Body>();
  Frames(2, Clock::kPhysicsStep);
  for (Node* ejected : {ghost, stripped}) EXPECT_NEAR(ejected->Position().x, 2.5f + kRadius, 1e-3f);
}

TEST_F(Physics, ABodySlidesAlongAWallWithoutCatchingOnItsSeams) {
  Wall({-1, -1}, {12, -1});
  Node* walker = Walker({0, -0.5f + kRadius});
  for (int step = 0; step < 200; ++step) {
    // Every step presses into the wall while going 0.05 along it. If no seam holds the walker up,
    // 200 steps make 10, still short of the wall's end.
    walker->Move({0.05f, -0.1f});
    Frames(1, Clock::kPhysicsStep);
  }
  EXPECT_NEAR(walker->Position().x, 10, 0.01f);
}

}  // namespace
