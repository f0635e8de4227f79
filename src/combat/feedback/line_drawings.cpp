/*
 * Animates line renderers by giving them new points every frame. The lightning keeps the two ends
 * that it found at the start, and rebuilds the points from an arc, a wave and random wiggle. The
 * star runs a clock that starts at minus its delay, and derives from it how much of each side
 * shows.
 */
#include <array>

#include "core/geometry/directions.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/clock.h"

namespace {

/// Bends and shakes its node's two-point line into a bolt of lightning.
class Particle_Thunder final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(PosSize, useArcing, useSine, useWiggle, X, Y, _ArcingPowParam1, _SineScaleX, _SineScaleY, _CenterOffset,
           _Adjust, _RandomSize, _Speed);
    // With 0 or more there are at least two points, so both ends exist and `Displacement` never
    // divides by 0.
    fields.Check(PosSize >= 0, "PosSize", "must not be negative");
  }

  void OnStart() override {
    line_ = node->Get<LineRenderer>();
    if (!line_ || line_->Points().size() < 2) return SetEnabled(false);
    startPos = line_->Points()[0];
    endPos = line_->Points()[1];
  }

  void OnFrame() override {
    const int count = PosSize + 2;
    if ((phase_ += Clock::Delta() * _Speed) >= 1) {
      phase_ = 0;
      sineRandom = random_.Int(0, 10 * count) / 10.f;
    }
    std::vector<Vec2> points(count);
    for (int k = 0; k < count; ++k) {
      const Vec2 straight = Lerp(startPos, endPos, Share(k, count));
      const float x = X ? Displacement(k, count) : 0;
      const float y = Y ? Displacement(k, count) : 0;
      points[k] = straight + Vec2(x, y);
    }
    line_->SetPoints(std::move(points));
  }

 private:
  // The arc is a parabola that grows with `phase_`. With 5 points, `_ArcingPowParam1` 0.5,
  // `_CenterOffset` 0 and `_Adjust` -0.5, `fromVertex` is -1 at k = 0, 0 at k = 2 and 1 at k = 4,
  // so the ends stay put while the middle goes toward -0.5. The wave and wiggle never touch the
  // ends.
  float Displacement(int k, int count) {
    const float fromVertex = _ArcingPowParam1 * (k - count / 2 + _CenterOffset);
    float shift = useArcing ? (_Adjust + _ArcingPowParam1 * fromVertex * fromVertex) * Clamp01(phase_) : 0;
    if (k == 0 || k == count - 1) return shift;
    if (useSine) shift += _SineScaleY * std::sin(_SineScaleX * (sineRandom + k) / count * 2 * kPi);
    if (useWiggle) shift += _RandomSize * random_.Int(0, 10);
    return shift;
  }

  /// The points between the two ends.
  int PosSize = 0;
  bool useArcing = false, useSine = false, useWiggle = false;
  /// The axes along which points are displaced.
  bool X = false, Y = false;
  float _ArcingPowParam1 = 0, _CenterOffset = 0, _Adjust = 0;
  /// The wave's frequency and height.
  float _SineScaleX = 0, _SineScaleY = 0;
  float _RandomSize = 0;
  /// Times a second that the arc grows and snaps back.
  float _Speed = 0;

  LineRenderer* line_ = nullptr;
  Vec2 startPos = kZero, endPos = kZero;
  float phase_ = 0;
  float sineRandom = 0;
  Random random_;
};
REGISTER_CLASS(Particle_Thunder);

/// Draws two crossed triangles about its node, line by line.
class DrawStarOfDavid final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(lineRenderers, range, DrawTime, delay);
    fields.Check(std::ranges::count(lineRenderers, nullptr) == 0, "lineRenderers", "needs six lines");
  }

  void OnEnable() override {
    center_ = node->Position();
    elapsed_ = -delay;
    Draw();
  }

  void OnFrame() override {
    elapsed_ += Clock::Delta();
    Draw();
  }

 private:
  static constexpr int kLines = 6;
  // Each side spans 120 degrees and starts where the one before it in its triangle ended: 0, 120,
  // 240 and back to 0, then 180, 300, 60 and back to 180.
  static constexpr std::array<float, kLines> kStartAngles{0, 120, 240, 180, 300, 60};

  void Draw() {
    for (int k = 0; k < kLines; ++k) {
      const Vec2 from = center_ + StaticFunc::GetDir(kStartAngles[k]) * range;
      const Vec2 to = center_ + StaticFunc::GetDir(kStartAngles[k] + 120) * range;
      const float drawn = Share(elapsed_, DrawTime) - k;
      lineRenderers[k]->SetPoints({from, Lerp(from, to, drawn)});
      lineRenderers[k]->visible = drawn > 0;
    }
  }

  std::array<LineRenderer*, kLines> lineRenderers{};
  float range = 2;
  /// Seconds for each line, and before the first.
  float DrawTime = 10;
  float delay = 0;

  Vec2 center_ = kZero;
  float elapsed_ = 0;
};
REGISTER_CLASS(DrawStarOfDavid);

}  // namespace
