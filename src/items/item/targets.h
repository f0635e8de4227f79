#pragma once

#include <array>

#include "combat/model/damage_info.h"
#include "engine/base/math.h"

class Collider;
class Entity;

// Finding enemies and hitting them.
//
//     HitAll(EnemiesInCircle(center, item_range), CreateDmg());
//     for (Entity* enemy : EnemiesOnRay(muzzle, aim, item_range)) {
//       if (Hit(enemy, record) && burns) ApplyBurning(record);
//     }

/// What a search found, nearest first. A plain value that allocates nothing, so it stays as it is whatever the hits set
/// off, and may be captured for later.
class Targets {
 public:
  static constexpr int kUsualLimit = 75;
  static constexpr int kCapacity = 100;

  /// Adds whoever takes the collider's hits, if anyone does.
  void Add(const Collider* collider);

  Entity* operator[](int index) const { return found_[index]; }
  Entity* const* begin() const { return found_.data(); }
  Entity* const* end() const { return begin() + count_; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<Entity*, kCapacity> found_{};
  int count_ = 0;
};

/// Null when there is none.
Entity* NearestEnemy(Vec2 center, float radius);

// Each keeps the nearest `limit`.
Targets EnemiesInCircle(Vec2 center, float radius, int limit = Targets::kUsualLimit);
/// Their projectiles too.
Targets EnemiesAndShotsInCircle(Vec2 center, float radius, int limit = Targets::kUsualLimit);
/// The box is turned counter-clockwise.
Targets EnemiesInBox(Vec2 center, Vec2 size, float degrees, int limit = Targets::kUsualLimit);
Targets EnemiesOnRay(Vec2 origin, Vec2 direction, float length, int limit = Targets::kUsualLimit);
Targets EnemiesOnSegment(Vec2 from, Vec2 to);
/// See `StaticFunc::GetEnemiesInBox`, which covers only the middle half of the way.
Targets EnemiesInLane(Vec2 from, Vec2 to, float width, Vec2 direction);

/// The unit vector from a point toward the target.
Vec2 AimAt(Vec2 from, const Entity* target);

/// True when the hit landed and the target lives. Afterwards the record's `killTarget` tells of this hit alone.
bool Hit(Entity* target, const DmgInfoPtr& record);
/// Hits them all with one record, and gives the number killed.
int HitAll(const Targets& targets, const DmgInfoPtr& record);
/// Hits every enemy in the circle, and knocks them away from its centre.
int HitCircle(Vec2 center, float radius, const DmgInfoPtr& record, int limit = Targets::kUsualLimit);
/// Hits every enemy on the segment, each from the point where the line meets it.
void HitLine(Vec2 from, Vec2 to, const DmgInfoPtr& record);

/// Scales the record for every hit that it will make, where a plain edit would last only for the next one.
DmgInfoPtr Scaled(DmgInfoPtr record, float damageFactor, float knockFactor = 1);
