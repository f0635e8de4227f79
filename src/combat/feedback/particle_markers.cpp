#include "engine/scene/component.h"

namespace {

// A template may carry these beside its `ParticleSystem`, which needs no script to play it.
class ParticlePlayer final : public Component {};
class Particle_Ctrl final : public Component {};
class Particle_Player final : public Component {};

REGISTER_CLASS(ParticlePlayer);
REGISTER_CLASS(Particle_Ctrl);
REGISTER_CLASS(Particle_Player);

}  // namespace
