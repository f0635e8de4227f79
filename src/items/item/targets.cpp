/*
 * Turns collider and ray searches into lists of entities and applies damage records to them. The
 * list searches fill a buffer on the stack, and `Add` resolves each collider to the entity behind
 * its hit receiver, skipping those that have none. `HitAll` shares one record across its targets,
 * so the kill flag is cleared before each hit and read straight after it.
 */
#include "items/item/targets.h"

#include "combat/model/entity.h"
#include "core/geometry/layer_queries.h"
#include "enemies/manager/enemy_manager.h"

namespace {

/// Runs `query` into a buffer of `limit` colliders.
template <class Query>
Targets Gather(int limit, Query query) {
  std::array<Collider*, Targets::kCapacity> buffer{};
  Targets targets;
  // A limit of 250 gives the search 100 places, and a negative one gives it none.
  for (const Collider* found : query(Colliders(buffer).first(std::clamp(limit, 0, Targets::kCapacity)))) {
    targets.Add(found);
  }
  return targets;
}

Entity* EntityOf(const Collider* collider) {
  const IHitReciver* receiver = EnemyCtrl::GetHitReciver(collider);
  return receiver ? receiver->RecieverSource() : nullptr;
}

}  // namespace

void Targets::Add(const Collider* collider) {
  Entity* entity = EntityOf(collider);
  // A full list drops further entities.
  if (entity && count_ < kCapacity) found_[count_++] = entity;
}

Entity* NearestEnemy(Vec2 center, float radius) { return EntityOf(StaticFunc::GetEnemyAroundPoint(center, radius)); }

Targets EnemiesInCircle(Vec2 center, float radius, int limit) {
  return Gather(limit, [&](Colliders buffer) { return StaticFunc::GetEnemiesAroundPoint(center, radius, buffer); });
}

Targets EnemiesAndShotsInCircle(Vec2 center, float radius, int limit) {
  return Gather(limit, [&](Colliders buffer) { return StaticFunc::GetEnemiesAndProjs(center, radius, buffer); });
}

Targets EnemiesInBox(Vec2 center, Vec2 size, float degrees, int limit) {
  return Gather(limit, [&](Colliders buffer) { return StaticFunc::GetBoxCollider(center, size, buffer, degrees); });
}

Targets EnemiesOnRay(Vec2 origin, Vec2 direction, float length, int limit) {
  std::array<RayHit, Targets::kCapacity> buffer;
  const RayHits room = RayHits(buffer).first(std::clamp(limit, 0, Targets::kCapacity));
  Targets targets;
  for (const RayHit& hit : StaticFunc::GetEnemiesAroundPoint(origin, direction, length, room))
    targets.Add(hit.collider);
  return targets;
}

Targets EnemiesOnSegment(Vec2 from, Vec2 to) { return EnemiesOnRay(from, to - from, Distance(from, to)); }

Targets EnemiesInLane(Vec2 from, Vec2 to, float width, Vec2 direction) {
  // Room for 75 colliders, with no `limit` for the caller to change.
  std::array<Collider*, Targets::kUsualLimit> buffer;
  Targets targets;
  for (const Collider* found : StaticFunc::GetEnemiesInBox(from, to, width, direction, buffer)) targets.Add(found);
  return targets;
}

Vec2 AimAt(Vec2 from, const Entity* target) { return Normalized(target->Position() - from); }

bool Hit(Entity* target, const DmgInfoPtr& record) {
  // The record is reused, so a kill by an earlier hit would otherwise be counted again for this
  // target.
  record->killTarget = false;
  return target->OnHit(record);
}

int HitAll(const Targets& targets, const DmgInfoPtr& record) {
  // A hit may replace the pointer that the caller passed, such as an item's `dmgInfo`.
  const DmgInfoPtr held = record;
  int kills = 0;
  for (Entity* target : targets) {
    Hit(target, held);
    if (held->killTarget) ++kills;
  }
  return kills;
}

int HitCircle(Vec2 center, float radius, const DmgInfoPtr& record, int limit) {
  // Set before the hits, which knock enemies away from this point; the record keeps it afterwards.
  record->dmg_hitpoint = center;
  return HitAll(EnemiesInCircle(center, radius, limit), record);
}

void HitLine(Vec2 from, Vec2 to, const DmgInfoPtr& record) {
  std::array<RayHit, Targets::kUsualLimit> buffer;
  EnemyCtrl::CheckEnemiesLineHit(from, to, buffer, record);
}

DmgInfoPtr Scaled(DmgInfoPtr record, float damageFactor, float knockFactor) {
  // Changes the record in place, both the value for the next hit and the base. Scaling again
  // compounds: 10 by 1.5 gives 15, and by 1.5 again 22.5, cut to 22.
  record->dmg_dmg = record->info_baseDmg = Cut(record->info_baseDmg * damageFactor);
  record->dmg_knockback = record->info_baseknock = record->info_baseknock * knockFactor;
  return record;
}
