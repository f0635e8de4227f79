#pragma once

#include "combat/model/entity.h"
#include "core/pool/object_pool.h"

class ParticleSystem;

/// The request for one blast, which also scales the record in place.
struct Effect_Explosion {
  Vec2 explosion_center = kZero;
  float explosion_range = 0;
  DmgInfoPtr explosion_dmginfo{};
  /// The blast's template, for `IExplosion`.
  PoolKey explosion_effect_path{};
};

/// A pooled blast: after a short fuse it hits every enemy in its circle once. Its template is drawn 2 units in radius.
///
///     Explode(Blasts::RoundFire, center, radius, record);
class Explosion_Apply final : public Entity {
 public:
  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  void Die() override;

  /// Grows the blast by the run's explosion bonus. A `doubled` one is a first blast's echo, at half strength.
  void InitExplosion(Effect_Explosion effect, bool doubled = false);
  const Effect_Explosion& ExplosionInfo() const { return explosion; }

  /// Seconds for which it stays after the damage.
  float destoryTime = 1;
  /// The enemies that it caught.
  int count = 0;

 private:
  void ApplyDmg();

  Effect_Explosion explosion;
  ParticleSystem* particles_ = nullptr;
  float baseScale = 1;
  float timer_ = 0;
  bool doubled_ = false;
  bool IsExposion = false;
  bool live_ = false;
};

namespace Blasts {

inline const PoolKey RoundFire{"Partical/Explosion/ExplosionRoundFire"};
inline const PoolKey GasFire{"Partical/Explosion/GasExplosionFire"};
inline const PoolKey Bomb{"Traps/Bomb/Bomb_explosion"};

}  // namespace Blasts

/// Takes a blast from the pool and starts it. Null, with an error, for a missing template.
Explosion_Apply* Explode(const PoolKey& key, Vec2 center, float range, DmgInfoPtr record);

/// Something that sets off the blasts that its requests name.
class IExplosion {
 public:
  virtual void Explosion(const Effect_Explosion& effect);

 protected:
  ~IExplosion() = default;
};
