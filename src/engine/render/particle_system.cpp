/*
 * Emits particles on game time and draws each from its age alone: birth fixes its start, velocity
 * and lifetime, so nothing is stepped from frame to frame. After each frame the time moves on, the
 * dead at the front of the list are dropped and, while emitting, new births are added. Starting,
 * stopping and clearing reach all systems gathered from the node's branch, but each keeps its own
 * round, debt of births and particles.
 */
#include "engine/render/particle_system.h"

#include "engine/assets/engine_settings.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"

namespace {

constexpr int kMostParticles = 600;
constexpr float kFullCircle = 360;
/// An emitter that goes further than this in a frame was put somewhere else, and leaves nothing on the way.
constexpr float kLongestStride = 2;

/// Apart from the game's generator, so that no effect can change a run.
struct ParticleRandom : Random {};

// With three keys, a share of 0.75 gives place 1.5, halfway from the second key to the third. The
// index stops one short of the last key, so a share of 1 still has a next key to read.
template <class T>
T KeyAt(const std::vector<T>& keys, float share, T none) {
  if (keys.size() < 2) return keys.empty() ? none : keys.front();
  const float place = share * (Count(keys) - 1);
  const int index = std::min(static_cast<int>(place), Count(keys) - 2);
  return LerpUnclamped(keys[index], keys[index + 1], place - index);
}

void Gather(const Node& node, std::vector<ParticleSystem*>& found) {
  for (ParticleSystem* system : node.GetAll<ParticleSystem>()) found.push_back(system);
  for (const Node* child : node.Children()) Gather(*child, found);
}

}  // namespace

float Spread::Pick(Random& random) const { return low == high ? low : random.Float(low, high); }

// Sorts the bounds, so `[3, 1]` reads as 1 to 3 and checking `low` is enough to check the whole
// range.
void Read(const FieldValue& value, Spread& field) {
  Vec2 bounds{field.low, field.high};
  Read(value, bounds);
  field = {std::min(bounds.x, bounds.y), std::max(bounds.x, bounds.y)};
}

ParticleSystem::ParticleSystem() { sortingLayer = EngineSettings::Current().effectLayer; }

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  FIELDS(playOnEnable, loop, delay, duration, rate, burst, simulationSpeed);
  FIELDS(shape, radius, offset, direction, arc, local, scaled);
  FIELDS(lifetime, speed, gravity, drag, angle, spin, alignToVelocity);
  fields("sprite", sprites);
  FIELDS(sprites, randomSprite, size, sizeOverLife, colorOverLife, color, fade, additive);
  // Both are divisors later: `duration` when a round wraps, `lifetime` when a particle's share of
  // life is found.
  fields.Check(duration > 0, "duration", "must be above 0");
  fields.Check(lifetime.low > 0, "lifetime", "must be above 0");
}

// Gathered at the first call and kept, so a system added below the node afterwards does not join.
const std::vector<ParticleSystem*>& ParticleSystem::Family() const {
  if (family_.empty()) Gather(*node, family_);
  return family_;
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : Family()) {
    if (!system->loop || !system->emitting_) system->Start();
  }
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : Family()) system->emitting_ = false;
}

// A system that has stopped is only emptied; one still emitting also begins its round again, delay
// included.
void ParticleSystem::Clear() {
  for (ParticleSystem* system : Family()) {
    system->particles_.clear();
    system->Changed();
    if (system->emitting_) system->Start();
  }
}

bool ParticleSystem::IsPlaying() const {
  return std::any_of(Family().begin(), Family().end(),
                     [](const ParticleSystem* system) { return system->emitting_ || !system->particles_.empty(); });
}

// Particles already in flight stay. Owing 1 puts the first birth at the very start of the round:
// at a rate of 2 it would otherwise come half a second late.
void ParticleSystem::Start() {
  emitting_ = burstDue_ = fresh_ = true;
  roundTime_ = -delay;
  owed_ = rate > 0 ? 1 : 0;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::OnAfterFrame() {
  if (!emitting_ && particles_.empty()) return;
  const bool wasEmpty = particles_.empty();
  const float seconds = Clock::Delta() * std::max(0.f, simulationSpeed);
  now_ += seconds;
  const auto firstAlive = std::find_if(particles_.begin(), particles_.end(), [&](const Particle& particle) {
    return now_ - particle.birth < particle.lifetime;
  });
  // Stops at the first one alive, so a short-lived particle behind a long-lived one stays in the
  // list after its death; drawing skips it.
  particles_.erase(particles_.begin(), firstAlive);
  if (emitting_) EmitFor(seconds);
  // The bounds depend only on whether there are particles, so only that change is reported.
  if (particles_.empty() != wasEmpty) Changed();
}

void ParticleSystem::EmitFor(float seconds) {
  const Vec2 position = node->Position();
  const bool jumped = std::exchange(fresh_, false) || Distance(position, lastPosition_) > kLongestStride;
  const Vec2 previous = jumped ? position : lastPosition_;
  // Kept up during the delay too, so the first births are not strewn along the way travelled while
  // waiting.
  lastPosition_ = position;

  const float before = std::max(roundTime_, 0.f);
  roundTime_ += seconds;
  if (roundTime_ < 0) return;
  if (std::exchange(burstDue_, false)) {
    for (int i = 0; i < burst; ++i) Emit(0, position);
  }

  // Births are spread over the frame and over the way that the node came, so that a fast emitter leaves no gaps.
  owed_ += rate * ((loop ? roundTime_ : std::min(roundTime_, duration)) - before);
  // At a rate of 100, 0.025 seconds add 2.5: two are born and 0.5 is carried over. Whole births
  // beyond the cap are forgotten, not saved up.
  const int count = std::min(Cut(owed_), kMostParticles);
  owed_ -= std::floor(owed_);
  for (int i = count - 1; i >= 0; --i) {
    const float back = Share(i, count);
    Emit(back * seconds, Lerp(position, previous, back));
  }

  if (roundTime_ < duration) return;
  // A loop keeps the overshoot: 1.25 seconds into a round of 1 becomes 0.25. Its next burst comes
  // with the following frame.
  roundTime_ = std::fmod(roundTime_, duration);
  emitting_ = burstDue_ = loop;
}

Vec2 ParticleSystem::EmitterScale() const { return scaled ? node->WorldScale() : kOne; }

void ParticleSystem::Emit(float age, Vec2 origin) {
  if (Count(particles_) >= kMostParticles || sprites.empty()) return;
  Random& random = Service<ParticleRandom>();
  const bool fan = arc < kFullCircle;
  const Vec2 outward =
      shape == Shape::Box && !fan ? DirectionOf(direction) : DirectionOf(direction + random.Float(-arc / 2, arc / 2));
  // Without a fan, a disc or ring particle starts on the side toward which it flies; with one, its
  // place is drawn separately from its heading.
  const Vec2 side = fan && shape != Shape::Point ? random.Direction() : outward;
  Vec2 start = kZero;
  switch (shape) {
    case Shape::Point: break;
    // The root fills the disc evenly: a quarter of the draws fall below 0.25, and so within half
    // the radius, which is a quarter of the area.
    case Shape::Disc: start = side * std::sqrt(random.Float(0, 1)); break;
    case Shape::Ring: start = side; break;
    case Shape::Box: start = Vec2{random.Float(-1, 1), random.Float(-1, 1)}; break;
  }
  particles_.push_back({origin, node->Right(), EmitterScale(), offset + start * radius, outward * speed.Pick(random),
                        now_ - age, lifetime.Pick(random), size.Pick(random), angle.Pick(random), spin.Pick(random),
                        randomSprite ? random.Int(0, Count(sprites)) : -1});
}

void ParticleSystem::Draw(DrawList& list) const {
  const Rect area = list.Visible();
  for (const Particle& particle : particles_) DrawParticle(list, particle, area);
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& particle, const Rect& visibleArea) const {
  const auto age = static_cast<float>(now_ - particle.birth);
  const float share = age / particle.lifetime;
  if (share >= 1) return;

  const Transform emitter = local ? Transform{node->Position(), EmitterScale(), 0, node->Right()}
                                  : Transform{particle.origin, particle.scale, 0, particle.right};
  const float zoom = (std::abs(emitter.scale.x) + std::abs(emitter.scale.y)) / 2;
  const float speedLeft = drag > 0 ? std::exp(-drag * age) : 1;
  // Drag in closed form: with a drag of 2 and an age of 0.5, about 0.37 of the speed is left, and
  // the way flown equals 0.32 seconds at full speed.
  const float flown = drag > 0 ? (1 - speedLeft) / drag : age;
  const Vec2 fallSpeed = kDown * (gravity * zoom * age);
  const float width = particle.size * zoom * KeyAt(sizeOverLife, share, 1.f);

  Transform at;
  // The fall is added after the move to world space, so it points down however the emitter is
  // turned, and drag does not slow it.
  at.position = emitter.ToWorld(particle.start + particle.velocity * flown) + fallSpeed * (age / 2);
  const int frame = particle.sprite >= 0 ? particle.sprite : static_cast<int>(share * Count(sprites));
  const Sprite& sprite = *sprites[std::min(frame, Count(sprites) - 1)];
  // A sequence is scaled by its first sprite, so frames of different widths keep their
  // proportions; a randomly chosen sprite is fitted by its own width.
  at.scale = Vec2(width / (particle.sprite >= 0 ? sprite : *sprites.front()).wholeSize.x);
  if (!visibleArea.Grown((sprite.size.x + sprite.size.y) * at.scale.x).Contains(at.position)) return;

  if (alignToVelocity) {
    const Vec2 heading = Normalized(Turned(particle.velocity * emitter.scale, emitter.right) * speedLeft + fallSpeed);
    at.right = heading == kZero ? emitter.right : heading;
  } else if (local) {
    at.right = emitter.right;
  }
  float turn = particle.angle + particle.spin * age;
  // Mirroring flips the picture along one axis, and the turn is reversed to match.
  if (local && !alignToVelocity && emitter.Mirrored()) {
    (emitter.scale.x < 0 ? at.scale.x : at.scale.y) *= -1;
    turn = -turn;
  }
  if (turn != 0) at.right = Rotated(at.right, turn);

  Color tint = color * KeyAt(colorOverLife, share, kWhite);
  // With a fade of 0.4, a share of 0.8 leaves half the alpha. A fade of 0 never gets here, as the
  // share is below 1.
  if (1 - share < fade) tint.a *= (1 - share) / fade;
  list.AddSprite(sprite, at, tint, additive ? Blend::Additive : Blend::Normal);
}

REGISTER_CLASS(ParticleSystem);
