/*
 * Takes projectiles from the pool by id and gives them their config, ready for a launch. The pool
 * keys and the config of each id are worked out once and kept in `projInfos`.
 */
#include "combat/projectiles/projectile_factory.h"

namespace {

Projectile* TakeWith(PoolKey key, const Proj_scobj* config) {
  Projectile* shot = TakePooled<Projectile>(key);
  // An object that already has a config keeps it. A null shot goes on to the caller.
  if (shot) shot->InitProjInfo(config);
  return shot;
}

}  // namespace

Projectile* Projectile_Factory::Create(Name id) { return TakeWith(KindOf(id).shared, ConfigOf(id)); }

Projectile* Projectile_Factory::Create(const Proj_scobj& config) {
  // The shot keeps this address, so the config must outlive the pooled object.
  return TakeWith(KindOf(config.Proj_ID).shared, &config);
}

Projectile* Projectile_Factory::CreateItemProj(Name itemId) {
  return TakeWith(KindOf(itemId).ofItem, ConfigOf(itemId));
}

Projectile_Factory::Kind& Projectile_Factory::KindOf(Name id) {
  if (Kind* known = projInfos.Find(id)) return *known;
  // The id names both folder and template: "Stone" gives "Projectile/Stone/Stone".
  const std::string path = id.Text() + "/" + id.Text();
  return projInfos[id] = {.shared = PoolKey("Projectile/" + path), .ofItem = PoolKey("Rouge_Item/" + path)};
}

const Proj_scobj* Projectile_Factory::ConfigOf(Name id) {
  Kind& kind = KindOf(id);
  // Looked up only when first needed.
  if (!kind.config)
    kind.config = NeedConfig<Proj_scobj>("ScriptableObject/Proj/" + id.Text() + "_sc", Table::Resources);
  return *kind.config;
}
