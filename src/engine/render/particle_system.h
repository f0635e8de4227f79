#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/render/renderer.h"

struct FieldValue;
class Random;

/// A number drawn anew for each particle. Content writes `[low, high]`, or one number.
struct Spread {
  float low = 0, high = 0;

  float Pick(Random& random) const;
};
void Read(const FieldValue& value, Spread& field);

/// Throws small sprites, on game time. A particle's whole flight is settled at its birth, so only drawing it costs.
/// The default layer is that of the effects. Disabling stops and clears it.
class ParticleSystem final : public Renderer {
 public:
  /// Where particles are born. From a point, disc or ring they fly outward; from a box, along `direction`.
  enum class Shape { Point, Disc, Ring, Box };

  ParticleSystem();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;
  void Draw(DrawList& list) const override;
  /// Everywhere while it has particles, which may be anywhere.
  DrawnArea Bounds() const override { return {particles_.empty() ? kNowhere : kEverywhere}; }
  int Page() const override { return sprites.empty() ? -1 : sprites.front()->page; }

  // These four cover every system on this node and below it, so that an effect of several layers acts as one.
  /// Starts from the beginning; a loop that is already running carries on.
  void Play();
  /// Emits no more; the particles live out their time.
  void Stop();
  /// Removes the particles, and rewinds.
  void Clear();
  /// Emitting, or with particles still alive.
  bool IsPlaying() const;

  // Emission.
  bool playOnEnable = true;
  bool loop = false;
  /// Seconds from `Play` to the first particle, and then for which it emits (one round of a loop).
  float delay = 0;
  float duration = 1;
  /// Particles a second, and at the start of each round.
  float rate = 0;
  int burst = 0;
  /// Multiplies the passing of time.
  float simulationSpeed = 1;

  // Birth. Lengths are in the node's units, so the effect grows with the node.
  Shape shape = Shape::Point;
  /// Of a disc or ring; `[x, y]` makes an ellipse. For a box, half its sides.
  Vec2 radius{0.5f, 0.5f};
  /// The shape's middle.
  Vec2 offset = kZero;
  /// Degrees from the node's x axis, and the whole width of the fan about it. With an `arc` below 360 every shape
  /// throws into the fan.
  float direction = 90;
  float arc = 360;
  /// Particles move, turn and mirror with the node. Otherwise they stay where they were born.
  bool local = false;
  /// With false, lengths are world units whatever the node's scale.
  bool scaled = true;

  // Flight.
  Spread lifetime{0.5f, 0.5f};
  /// Units a second; below 0 flies inward.
  Spread speed{1, 1};
  /// Down the screen, in units a second squared; below 0 rises.
  float gravity = 0;
  /// How quickly the starting speed is lost: to about a third in 1 / `drag` seconds.
  float drag = 0;
  /// The picture's starting turn in degrees, and its degrees a second.
  Spread angle;
  Spread spin;
  /// The picture's x axis points the way that it flies, plus `angle`.
  bool alignToVelocity = false;

  // Look.
  /// A sprite or a sequence, which is played once over a particle's life. Content may write `sprite`.
  SpriteSequence sprites;
  /// Each particle keeps one of `sprites`, chosen at random.
  bool randomSprite = false;
  /// The picture's width.
  Spread size{0.3f, 0.3f};
  /// Multiplies `size`, and `color`; the keys are spread evenly over a particle's life.
  std::vector<float> sizeOverLife;
  std::vector<Color> colorOverLife;
  Color color;
  /// The last share of its life, over which a particle fades out.
  float fade = 0.4f;
  /// Adds light to what is behind it.
  bool additive = false;

 private:
  struct Particle {
    /// The emitter at the birth; unused by a `local` system.
    Vec2 origin, right, scale;
    Vec2 start, velocity;
    double birth;
    float lifetime, size, angle, spin;
    int sprite;
  };

  const std::vector<ParticleSystem*>& Family() const;
  void Start();
  void EmitFor(float seconds);
  void Emit(float age, Vec2 origin);
  Vec2 EmitterScale() const;
  void DrawParticle(DrawList& list, const Particle& particle, const Rect& visibleArea) const;

  /// Oldest first.
  std::vector<Particle> particles_;
  mutable std::vector<ParticleSystem*> family_;
  double now_ = 0;
  /// Seconds into the round; below 0 during the delay.
  float roundTime_ = 0;
  float owed_ = 0;
  Vec2 lastPosition_ = kZero;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool fresh_ = false;
};
