#include "engine/render/ribbon.h"

#include "engine/assets/engine_settings.h"
#include "engine/assets/fields.h"
#include "engine/render/draw_list.h"

namespace {

constexpr float kGlowStrength = 0.6f;
/// In canvas units.
constexpr float kSoftEdge = 1.4f;
/// A round end is made of ribs that turn toward its tip: the cosine and sine of each step.
constexpr Vec2 kCapTurns[] = {{0.866f, 0.5f}, {0.5f, 0.866f}, {0, 1}};

/// A cut across the band. `left` and `right` are about 1 long.
struct Rib {
  Vec2 centre, left, right;
  float along, halfWidth;
  Color color;
};

/// One coat of paint: solid out to `shoulder`, or down to `shoulderAlpha` there, and gone at the edge.
struct Coat {
  float width = 1;
  float shoulder = 1;
  float shoulderAlpha = 1;
  float alpha = 1;
  float whiteness = 0;
  Blend blend = Blend::Normal;
};

/// Kept between bands to save allocating.
struct Workbench {
  std::vector<Rib> ribs;
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  /// Joins each rib's `perRib` points to those of the next.
  void Join(int perRib) {
    indices.resize(6 * (perRib - 1) * (ribs.size() - 1));
    int* next = indices.data();
    // Laid out once: a table made afresh for each quad would be read back before it had reached memory.
    const int steps[] = {0, 1, perRib + 1, 0, perRib + 1, perRib};
    for (int first = 0; first + perRib < perRib * Count(ribs); first += perRib) {
      for (int i = first; i < first + perRib - 1; ++i) {
        for (const int step : steps) *next++ = i + step;
      }
    }
  }

  /// Joins each rib's `perRib` vertices to those of the next, and adds the lot.
  void Finish(DrawList& list, int page, int perRib, Blend blend) {
    Join(perRib);
    list.AddTriangles(page, vertices, indices, blend);
    vertices.clear();
  }

  /// Five points across each rib, from its left edge to its right: clear at the edges, and solid from the shoulders
  /// in. They are written straight into the list, in its colours, since each rib has colours of its own and the
  /// list would otherwise turn three of them into bytes for every rib, one vertex at a time.
  void Paint(DrawList& list, const Coat& coat) {
    constexpr int kPerRib = 5;
    const int page = list.SolidPage();
    const Vec2 white = WhiteTexel(page);
    const float blur = kSoftEdge / 2 / list.view.scale;
    Join(kPerRib);
    DrawList::Point* target = list.AddPoints(page, kPerRib * ribs.size(), indices, coat.blend);
    if (!target) return;
    const View view = list.view;
    const auto put = [&](Vec2 position, const DrawList::Point& colored) {
      *target++ = {view.ToCanvas(position), white, colored.r, colored.g, colored.b, colored.a};
    };
    const DrawList::Point clear = list.Colored(kClear, coat.blend);
    for (const Rib& rib : ribs) {
      const float half = rib.halfWidth * coat.width;
      const float inner = std::max(0.f, half * coat.shoulder - blur);
      const float outer = half + blur;
      const float alpha = rib.color.a * coat.alpha * std::min(1.f, half / blur);
      const Color color = LerpUnclamped(rib.color, kWhite, coat.whiteness).WithAlpha(alpha);
      const DrawList::Point middle = list.Colored(color, coat.blend);
      const DrawList::Point shoulder = list.Colored(color.WithAlpha(alpha * coat.shoulderAlpha), coat.blend);
      put(rib.centre + rib.left * outer, clear);
      put(rib.centre + rib.left * inner, shoulder);
      put(rib.centre, middle);
      put(rib.centre + rib.right * inner, shoulder);
      put(rib.centre + rib.right * outer, clear);
    }
  }

  void Stretch(DrawList& list, const Sprite& sprite, Blend blend) {
    for (const Rib& rib : ribs) {
      const float x = sprite.x + rib.along * sprite.width;
      vertices.push_back({rib.centre + rib.left * rib.halfWidth, Vec2(x, sprite.y), rib.color});
      vertices.push_back({rib.centre + rib.right * rib.halfWidth, Vec2(x, sprite.y + sprite.height), rib.color});
    }
    Finish(list, sprite.page, 2, blend);
  }

  void RoundTheEnds() {
    const Rib first = ribs.front(), last = ribs.back();
    for (const Vec2 turn : kCapTurns) {
      const Vec2 back{turn.x, -turn.y};
      if (first.halfWidth > 0) ribs.insert(ribs.begin(), Bent(first, turn, back));
      if (last.halfWidth > 0) ribs.push_back(Bent(last, back, turn));
    }
  }

  static Rib Bent(Rib rib, Vec2 leftTurn, Vec2 rightTurn) {
    rib.left = Turned(rib.left, leftTurn);
    rib.right = Turned(rib.right, rightTurn);
    return rib;
  }
};

/// The left-hand side at a bend, lengthened to keep the band's width, within reason.
Vec2 Mitre(Vec2 in, Vec2 out) {
  constexpr float kLongest = 1.6f;
  Vec2 forward = Normalized(in + out);
  if (forward == kZero) forward = in;
  const float straightness = std::max({Dot(forward, in), Dot(forward, out), 1 / kLongest});
  return Vec2(-forward.y, forward.x) / straightness;
}

}  // namespace

Ribbon::Ribbon() { sortingLayer = EngineSettings::Current().effectLayer; }

void Ribbon::Describe(Fields& fields) {
  Renderer::Describe(fields);
  std::optional<float> width;
  std::optional<Color> color;
  FIELDS(width, color);
  if (width) SetWidth(*width);
  if (color) SetColor(*color);
  fields("startWidth", startWidth_);
  fields("endWidth", endWidth_);
  FIELDS(startColor, endColor);
  fields("glow", glow_);
  FIELDS(core, additive, sprite);
}

void Ribbon::SetWidths(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
  Changed();
}

void Ribbon::SetGlow(float glow) {
  glow_ = glow;
  Changed();
}

float Ribbon::Reach() const { return std::max(startWidth_, endWidth_) * std::max(1.f, glow_); }

std::vector<Ribbon::Knot>& Ribbon::EmptyKnots() {
  std::vector<Knot>& knots = Service<std::vector<Knot>>();
  knots.clear();
  return knots;
}

void Ribbon::DrawBand(DrawList& list, std::span<const Knot> knots) const {
  Workbench& bench = Service<Workbench>();
  bench.ribs.clear();
  Vec2 in = kZero;
  for (std::size_t i = 0; i < knots.size(); ++i) {
    const auto [position, along] = knots[i];
    const bool last = i + 1 == knots.size();
    const Vec2 out = last ? kZero : Normalized(knots[i + 1].position - position);
    if (out == kZero && !last) continue;
    const Vec2 left = Mitre(in, out);
    const float halfWidth = std::max(0.f, Lerp(startWidth_, endWidth_, along) / 2);
    bench.ribs.push_back({position, left, -left, along, halfWidth, Lerp(startColor, endColor, along)});
    in = out;
  }
  if (bench.ribs.size() < 2) return;

  const Blend blend = additive ? Blend::Additive : Blend::Normal;
  if (sprite) bench.Stretch(list, *sprite, blend);
  bench.RoundTheEnds();
  if (glow_ > 0) {
    bench.Paint(
        list,
        {.width = glow_, .shoulder = 0.5f, .shoulderAlpha = 0.3f, .alpha = kGlowStrength, .blend = Blend::Additive});
  }
  if (!sprite) bench.Paint(list, {.blend = blend});
  if (core > 0) bench.Paint(list, {.width = core, .shoulder = 0.6f, .whiteness = 0.9f, .blend = blend});
}
