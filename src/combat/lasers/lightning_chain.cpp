/*
 * Draws a jagged bolt that swells and thins out within 0.3 seconds. Show takes one from the pool,
 * sets its ends and calls Init, which lays out the points once; OnFrame then changes only width
 * and colour with the elapsed time, and finally returns the bolt to the pool. The bends are drawn
 * in OnCreate, not for each flash, so a reused bolt keeps its offsets.
 */
#include "combat/lasers/lightning_chain.h"

#include "core/pool/object_pool.h"
#include "engine/base/random.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/clock.h"

namespace {

const PoolKey kSharedBolt{"Partical/thunder/lightningChain"};

constexpr float kSeconds = 0.3f;
constexpr float kPeakSeconds = kSeconds / 2;
constexpr float kWidthPerSecond = 2.5f;
constexpr float kWidthAfterPeak = 0.3f;
constexpr Color kPeakColor = Color::Hex(0xffeb04);

constexpr int kSegmentsPerUnit = 3;
constexpr int kFewestSegments = 6;
/// Those after these lie on the line.
constexpr int kJaggedPoints = 20;

// A slow wave over the whole bolt.
constexpr float kWaveFrequency = 0.5f;
constexpr float kWaveAmplitude = 0.2f;
constexpr float kWavePhase = 0.1f;

/// The bends only decorate, so they do not draw from the game's generator.
struct BendRandom : Random {};

float Wave(float at) { return kWaveAmplitude * std::sin(kWaveFrequency * at + kWavePhase); }

}  // namespace

void LightningChain::Show(Vec2 from, Vec2 to) {
  auto* bolt = TakePooled<LightningChain>(kSharedBolt);
  if (!bolt) return;
  bolt->startPoint = from;
  bolt->endPoint = to;
  bolt->Init();
}

void LightningChain::OnCreate() {
  lineRenderer = node->GetOrAdd<LineRenderer>();
  Random& random = Service<BendRandom>();
  for (int k = 0; k < kJaggedPoints; ++k) {
    leftoffs[k] = random.Float(0.1f, 0.2f);
    upoffs[k] = random.Float(-0.15f, 0.15f);
  }
}

void LightningChain::Init() {
  node->SetActive(true);
  duration = 0;
  // Capped before the multiplication, so that a huge distance cannot overflow it. A distance of
  // 4.7 gives 12 segments, 1 is raised to 6, and 10 or more gives 30.
  const int wholeUnits = std::min(Floor(Distance(startPoint, endPoint)), kMostSegments);
  const int segments = std::clamp(kSegmentsPerUnit * wholeUnits, kFewestSegments, kMostSegments);
  const Vec2 along = Normalized(endPoint - startPoint);
  const Vec2 left = Rotated(along, 90);

  std::vector<Vec2> points{startPoint};
  // Only the inner points are bent, to alternating sides, so the bolt still meets both ends
  // exactly. Staying below 30, the index fits the offset arrays.
  for (int k = 1; k < segments; ++k) {
    const Vec2 bend = left * (k % 2 ? -leftoffs[k] : leftoffs[k]) + along * upoffs[k];
    const Vec2 point = Lerp(startPoint, endPoint, static_cast<float>(k) / segments) + bend;
    points.push_back(point + Vec2(Wave(point.x), Wave(point.y)));
  }
  points.push_back(endPoint);
  lineRenderer->SetPoints(std::move(points));
  lineRenderer->SetWidth(0);
}

void LightningChain::OnFrame() {
  duration += Clock::Delta();
  const float pastPeak = duration - kPeakSeconds;
  // The width climbs to 0.375 at 0.15 seconds, then drops to 0.3 and shrinks to nothing at about
  // 0.27; the clamp below holds it at 0 for the rest.
  const float width = pastPeak <= 0 ? kWidthPerSecond * duration : kWidthAfterPeak - kWidthPerSecond * pastPeak;
  lineRenderer->SetWidth(std::max(0.f, width));
  // White at both ends of the flash, and the peak colour in the middle.
  lineRenderer->SetColor(Lerp(kPeakColor, kWhite, std::abs(pastPeak) / kPeakSeconds));
  if (duration >= kSeconds) Die();
}

void LightningChain::Die() { ObjectPool::Instance().CollectObject(this, node); }

REGISTER_CLASS(LightningChain);
