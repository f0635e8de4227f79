#pragma once

#include "combat/projectiles/projectile.h"
#include "support/item_test.h"

/// A run in which damage can be counted exactly.
class WeaponTest : public ItemTest {
 protected:
  /// An item that never crits by itself, and pushes nobody out of its own way.
  static Rouge_Item& Arm(Name id, int level = 1) {
    Rouge_Item& item = Give(id, level);
    item.ExtraCrit = -1000;
    item.KnockBouns = 0;
    item.UpdateStat();
    return item;
  }

  /// Makes it act once, now.
  static void Trigger(Rouge_Item& item) {
    item.IntervalBouns = 1000;
    item.UpdateStat();
    item.IntervalAction();
  }

  /// What one hit deals, with the run's multipliers.
  static int Blow(Rouge_Item& item, float bonus = 0) { return item.CreateDmg({.dmgBouns = bonus})->dmg_dmg; }

  /// The item's projectiles that are in the air.
  static std::vector<Projectile*> ShotsOf(const Rouge_Item& item) {
    std::vector<Projectile*> shots = Scene::Current().FindAll<Projectile>();
    std::erase_if(shots,
                  [&](const Projectile* shot) { return !shot->Running() || shot->dmg_info->hitbrodercaster != &item; });
    return shots;
  }
};
