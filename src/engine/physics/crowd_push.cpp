#include "engine/physics/crowd_push.h"

#include <emmintrin.h>

#include "engine/base/numbers.h"

namespace {

/// Closer than this, two bodies have no direction between them to be pushed along.
constexpr float kSameSpot = 1e-4f;
/// Beyond this share of the touching distance squared the bodies do not overlap, however the squares round.
constexpr float kSurelyApart = 1.0001f;

/// How far the share of a contact leans from an even split toward whoever walks into the other.
constexpr float kWalkerBias = 0.4f;

/// Directions that are spread evenly for any run of numbers.
Vec2 ScatteredDirection(int number) {
  constexpr float kGoldenAngle = 137.508f;
  return DirectionOf(kGoldenAngle * number);
}

void Push(CrowdDisc* discs, const CrowdContact& contact) {
  CrowdDisc& a = discs[contact.a];
  CrowdDisc& b = discs[contact.b];
  const Vec2 toB = b.position - a.position;
  const float squared = LengthSquared(toB);
  const float touch = a.radius + b.radius;
  // Many contacts are only near, and a push of nothing would leave both where they are. Most of those are told from
  // their squares, without the root that the push waits for.
  if (squared > touch * touch * kSurelyApart) return;
  const float distance = std::sqrt(squared);
  const float overlap = std::max(0.f, touch - distance);
  if (overlap == 0) return;
  const Vec2 push =
      distance > kSameSpot ? toB * (overlap / distance) : ScatteredDirection(contact.a + contact.b) * overlap;
  a.position -= push * contact.shareOfA;
  b.position += push * (1 - contact.shareOfA);
}

/// The x and y of four discs, lane by lane. The places are read just as wide as they are written, so that a push that
/// waits for the one before it gets the place straight from that one's store.
void LoadPositions(const CrowdDisc* discs, const int (&at)[4], __m128& x, __m128& y) {
  const __m128 low = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&discs[at[0]].position))),
                                  reinterpret_cast<const __m64*>(&discs[at[1]].position));
  const __m128 high = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&discs[at[2]].position))),
                                   reinterpret_cast<const __m64*>(&discs[at[3]].position));
  x = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
  y = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

/// The radii of four discs, which no push writes.
__m128 LoadRadii(const CrowdDisc* discs, const int (&at)[4]) {
  return _mm_setr_ps(discs[at[0]].radius, discs[at[1]].radius, discs[at[2]].radius, discs[at[3]].radius);
}

/// The x and y of four discs, lane by lane, written back to them.
void StorePositions(CrowdDisc* discs, const int (&at)[4], __m128 x, __m128 y) {
  const __m128 low = _mm_unpacklo_ps(x, y);
  const __m128 high = _mm_unpackhi_ps(x, y);
  _mm_storel_pi(reinterpret_cast<__m64*>(&discs[at[0]].position), low);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&discs[at[1]].position), low);
  _mm_storel_pi(reinterpret_cast<__m64*>(&discs[at[2]].position), high);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&discs[at[3]].position), high);
}

__m128 Select(__m128 mask, __m128 chosen, __m128 otherwise) {
  return _mm_or_ps(_mm_and_ps(mask, chosen), _mm_andnot_ps(mask, otherwise));
}

// The same steps as `Push` in each lane, in the same order, so that every lane rounds as `Push` would. A lane that
// `Push` would leave alone writes back what it read, and one whose bodies share a spot is left to `Push`.
void PushFour(CrowdDisc* discs, const CrowdContact* four) {
  const int atA[4] = {four[0].a, four[1].a, four[2].a, four[3].a};
  const int atB[4] = {four[0].b, four[1].b, four[2].b, four[3].b};
  __m128 ax, ay, bx, by;
  LoadPositions(discs, atA, ax, ay);
  LoadPositions(discs, atB, bx, by);
  const __m128 ar = LoadRadii(discs, atA);
  const __m128 br = LoadRadii(discs, atB);
  const __m128 share = _mm_setr_ps(four[0].shareOfA, four[1].shareOfA, four[2].shareOfA, four[3].shareOfA);
  const __m128 zero = _mm_setzero_ps();

  const __m128 toBx = _mm_sub_ps(bx, ax);
  const __m128 toBy = _mm_sub_ps(by, ay);
  const __m128 squared = _mm_add_ps(_mm_mul_ps(toBx, toBx), _mm_mul_ps(toBy, toBy));
  const __m128 touch = _mm_add_ps(ar, br);
  const __m128 apart = _mm_cmpgt_ps(squared, _mm_mul_ps(_mm_mul_ps(touch, touch), _mm_set1_ps(kSurelyApart)));
  const __m128 distance = _mm_sqrt_ps(squared);
  // As std::max(0, x): zero unless x is above it.
  const __m128 overlap = _mm_max_ps(_mm_sub_ps(touch, distance), zero);
  const __m128 pushes = _mm_andnot_ps(apart, _mm_cmpneq_ps(overlap, zero));
  const __m128 sameSpot = _mm_and_ps(pushes, _mm_cmple_ps(distance, _mm_set1_ps(kSameSpot)));
  const __m128 moves = _mm_andnot_ps(sameSpot, pushes);

  const __m128 along = _mm_div_ps(overlap, distance);
  const __m128 pushX = _mm_mul_ps(toBx, along);
  const __m128 pushY = _mm_mul_ps(toBy, along);
  const __m128 rest = _mm_sub_ps(_mm_set1_ps(1), share);
  StorePositions(discs, atA, Select(moves, _mm_sub_ps(ax, _mm_mul_ps(pushX, share)), ax),
                 Select(moves, _mm_sub_ps(ay, _mm_mul_ps(pushY, share)), ay));
  StorePositions(discs, atB, Select(moves, _mm_add_ps(bx, _mm_mul_ps(pushX, rest)), bx),
                 Select(moves, _mm_add_ps(by, _mm_mul_ps(pushY, rest)), by));
  if (const int lanes = _mm_movemask_ps(sameSpot)) [[unlikely]] {
    for (int lane = 0; lane < 4; ++lane) {
      // A lane that repeats the first one's contact, to fill up a round of the plan, must not push it twice.
      const bool repeat = lane > 0 && four[lane].a == four[0].a;
      if ((lanes & (1 << lane)) && !repeat) Push(discs, four[lane]);
    }
  }
}

// The same steps as `NearAnchor` in each lane, in the same order, so that every lane rounds as it would. A lane that it
// would leave alone writes back what it read.
void KeepFourNearAnchors(CrowdDisc* four, const Vec2* anchors, float longestPushInRadii) {
  const int at[4] = {0, 1, 2, 3};
  __m128 x, y;
  LoadPositions(four, at, x, y);
  const __m128 radius = LoadRadii(four, at);
  const __m128 anchorX = _mm_setr_ps(anchors[0].x, anchors[1].x, anchors[2].x, anchors[3].x);
  const __m128 anchorY = _mm_setr_ps(anchors[0].y, anchors[1].y, anchors[2].y, anchors[3].y);
  const __m128 longest = _mm_mul_ps(radius, _mm_set1_ps(longestPushInRadii));
  const __m128 awayX = _mm_sub_ps(x, anchorX);
  const __m128 awayY = _mm_sub_ps(y, anchorY);
  const __m128 squared = _mm_add_ps(_mm_mul_ps(awayX, awayX), _mm_mul_ps(awayY, awayY));
  const __m128 tooFar = _mm_cmpgt_ps(squared, _mm_mul_ps(longest, longest));
  if (_mm_movemask_ps(tooFar) == 0) return;
  const __m128 distance = _mm_sqrt_ps(squared);
  const __m128 moves =
      _mm_and_ps(tooFar, _mm_and_ps(_mm_cmpnle_ps(distance, longest), _mm_cmpneq_ps(distance, _mm_setzero_ps())));
  const __m128 along = _mm_div_ps(longest, distance);
  StorePositions(four, at, Select(moves, _mm_add_ps(anchorX, _mm_mul_ps(awayX, along)), x),
                 Select(moves, _mm_add_ps(anchorY, _mm_mul_ps(awayY, along)), y));
}

/// A motion's found position and stride as one vector.
__m128 Load(const CrowdMotion& motion) { return _mm_loadu_ps(&motion.found.x); }

// The same steps as `ShareOfWalker` in each lane, in the same order, so that every lane rounds as it would.
void ShareFour(CrowdContact* four, const CrowdMotion* motions) {
  static_assert(sizeof(CrowdMotion) == 4 * sizeof(float), "a motion is read as one vector");
  __m128 ax = Load(motions[four[0].a]), ay = Load(motions[four[1].a]);
  __m128 aStrideX = Load(motions[four[2].a]), aStrideY = Load(motions[four[3].a]);
  __m128 bx = Load(motions[four[0].b]), by = Load(motions[four[1].b]);
  __m128 bStrideX = Load(motions[four[2].b]), bStrideY = Load(motions[four[3].b]);
  _MM_TRANSPOSE4_PS(ax, ay, aStrideX, aStrideY);
  _MM_TRANSPOSE4_PS(bx, by, bStrideX, bStrideY);
  const auto squared = [](__m128 x, __m128 y) { return _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)); };

  const __m128 toOtherX = _mm_sub_ps(bx, ax);
  const __m128 toOtherY = _mm_sub_ps(by, ay);
  const __m128 strides = _mm_add_ps(squared(aStrideX, aStrideY), squared(bStrideX, bStrideY));
  const __m128 fullSquared = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2), strides), squared(toOtherX, toOtherY));
  const __m128 part = _mm_add_ps(_mm_mul_ps(_mm_add_ps(aStrideX, bStrideX), toOtherX),
                                 _mm_mul_ps(_mm_add_ps(aStrideY, bStrideY), toOtherY));
  const __m128 whole = _mm_sqrt_ps(fullSquared);
  // As `Share`: nothing of a whole of nothing.
  const __m128 share = _mm_andnot_ps(_mm_cmpeq_ps(whole, _mm_setzero_ps()), _mm_div_ps(part, whole));
  alignas(16) float shares[4];
  _mm_store_ps(shares, _mm_add_ps(_mm_set1_ps(0.5f), _mm_mul_ps(_mm_set1_ps(kWalkerBias), share)));
  for (int lane = 0; lane < 4; ++lane) four[lane].shareOfA = shares[lane];
}

}  // namespace

float ShareOfWalker(Vec2 stride, Vec2 otherStride, Vec2 toOther) {
  const float fullSquared = 2 * (LengthSquared(stride) + LengthSquared(otherStride)) * LengthSquared(toOther);
  return 0.5f + kWalkerBias * Share(Dot(stride + otherStride, toOther), std::sqrt(fullSquared));
}

Vec2 NearAnchor(Vec2 position, Vec2 anchor, float longestPush) {
  if (LengthSquared(position - anchor) > longestPush * longestPush) return MoveToward(anchor, position, longestPush);
  return position;
}

void KeepNearAnchors(std::span<CrowdDisc> discs, std::span<const Vec2> anchors, float longestPushInRadii) {
  constexpr int kLanes = 4;
  const int whole = Count(discs) / kLanes * kLanes;
  for (int i = 0; i < whole; i += kLanes) KeepFourNearAnchors(&discs[i], &anchors[i], longestPushInRadii);
  for (int i = whole; i < Count(discs); ++i) {
    discs[i].position = NearAnchor(discs[i].position, anchors[i], discs[i].radius * longestPushInRadii);
  }
}

void ShareOut(std::span<CrowdContact> contacts, std::span<const CrowdMotion> motions) {
  constexpr int kLanes = 4;
  const int whole = Count(contacts) / kLanes * kLanes;
  for (int i = 0; i < whole; i += kLanes) ShareFour(&contacts[i], motions.data());
  for (CrowdContact& contact : contacts.subspan(whole)) {
    const CrowdMotion& a = motions[contact.a];
    const CrowdMotion& b = motions[contact.b];
    contact.shareOfA = ShareOfWalker(a.stride, b.stride, b.found - a.found);
  }
}

// Each push waits for the one before it that moved the same body, so the loop is kept free of calls and of reloads of
// the discs.
void PushApart(std::span<CrowdDisc> discs, std::span<const CrowdContact> contacts) {
  CrowdDisc* const data = discs.data();
  for (const CrowdContact& contact : contacts) Push(data, contact);
}

bool CrossesAny(Vec2 from, Vec2 to, std::span<const Shape* const> walls) {
  // Far more than a gap or a length is rounded by anywhere in the world, so that no wall within reach is passed over.
  constexpr float kRoundingSlack = 1e-2f;
  const float reach = Distance(from, to) + kRoundingSlack;
  const Ray line = Ray::Between(from, to);
  for (const Shape* wall : walls) {
    if (LengthSquared(GapTo(*wall, from)) <= reach * reach && line.Enters(*wall)) return true;
  }
  return false;
}

void PushRounds::Plan(std::span<const CrowdContact> contacts, int discs) {
  constexpr int kLanes = 4;
  const int count = Count(contacts);
  freeFrom_.assign(discs, 0);
  roundOf_.resize(count);
  int rounds = 0;
  // A disc's contacts mostly follow one another, so while they do its round is counted in a register.
  for (int i = 0; i < count;) {
    const int a = contacts[i].a;
    int freeA = freeFrom_[a];
    for (; i < count && contacts[i].a == a; ++i) {
      int& freeB = freeFrom_[contacts[i].b];
      const int round = std::max(freeA, freeB);
      roundOf_[i] = round;
      freeA = freeB = round + 1;
    }
    freeFrom_[a] = freeA;
    rounds = std::max(rounds, freeA);
  }
  roundStart_.assign(rounds + 1, 0);
  for (const int round : roundOf_) ++roundStart_[round + 1];
  // Each round is filled up to a whole number of fours, so that no four pushed at once holds two rounds.
  for (int round = 1; round <= rounds; ++round) {
    roundStart_[round] = roundStart_[round - 1] + (roundStart_[round] + kLanes - 1) / kLanes * kLanes;
  }
  roundNext_ = roundStart_;
  // One past the plan is room for the fills that a full round has no place for.
  const int spare = roundStart_[rounds];
  planned_.resize(spare + 1);
  for (int i = 0; i < count; ++i) planned_[roundNext_[roundOf_[i]]++] = contacts[i];
  // The last four of a round begins with one of its contacts, and repeats it where the round was filled up: in the same
  // four it moves the discs to the same place again. Every round is given its three fills, so that how many it needs
  // is never branched on.
  for (int round = 0; round < rounds; ++round) {
    const int filled = roundNext_[round];
    const int end = roundStart_[round + 1];
    const CrowdContact first = planned_[(filled - 1) / kLanes * kLanes];
    for (int fill = 0; fill < kLanes - 1; ++fill) planned_[filled + fill < end ? filled + fill : spare] = first;
  }
}

void PushRounds::PushApart(std::span<CrowdDisc> discs) const {
  // The rounds follow one another in the plan, so a four waits only for the discs that it shares with those before.
  constexpr int kLanes = 4;
  for (int i = 0; i < roundStart_.back(); i += kLanes) PushFour(discs.data(), &planned_[i]);
}
