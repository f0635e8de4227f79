#pragma once

#include "combat/projectiles/projectile.h"
#include "engine/base/ordered_map.h"

/// Takes projectiles from the pool and attaches their configs. Keep the id in a constant.
///
///     Projectile_Factory::Instance().Create(kSpark)->SetCourse(muzzle, aim, record, 30, 3)->InitProj(pierce);
class Projectile_Factory final : public Singleton<Projectile_Factory> {
 public:
  /// From "Prefabs/Projectile/<id>/<id>".
  Projectile* Create(Name id);
  Projectile* Create(const Proj_scobj& config);
  /// From "Prefabs/Rouge_Item/<id>/<id>".
  Projectile* CreateItemProj(Name itemId);

 private:
  struct Kind {
    PoolKey shared, ofItem;
    /// Empty until it is first needed; null if there is none.
    std::optional<const Proj_scobj*> config{};
  };

  Kind& KindOf(Name id);
  const Proj_scobj* ConfigOf(Name id);

  OrderedMap<Name, Kind> projInfos;
};
