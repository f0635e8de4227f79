#pragma once

#include <memory>

#include "combat/model/damage_type.h"
#include "engine/base/math.h"

class IHitbrodercaster;
class IHitReciver;

/// One hit on its way from a source to its targets. All who hold it share it, and listeners may change it.
///
///     target->OnHit(NewDmgInfo(damage, crit, knockback, DamageType::Melee, this, true, 1));
struct DmgInfo {
  enum class DmgType { Melee, Projctile, Magic, Summon, Heal };

  DmgInfo() = default;
  DmgInfo(const DmgInfo&) = delete;
  /// The full form. Player damage is scaled by the run's multiplier for `tag` and by the share `bonus` of its damage
  /// bonus, and ignores armour by the player's piercing instead of by `ignoreArmor`.
  DmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source, float ignoreArmor,
          float ignoreImmune, bool isPlayerDmg, float bonus);
  /// The short form. Here piercing counts double for minions, where the full form doubles it for melee.
  DmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source, bool isPlayerDmg,
          float bonus);

  /// Restores the damage, knock-back, crit and armour ignore for the next target.
  void ResetDmgInfo();

  /// A receiver overwrites it with what it really took.
  int dmg_dmg = 0;
  /// What buffs and explosions scale from. Only some sources set it.
  int dmg_baseDmg = 0;
  /// As constructed.
  int originalDmg = 0;
  int dmg_crit_dmg = 0;
  bool dmg_crit = false;
  bool dmg_IsAoe = false;
  DamageType dmg_tag = DamageType::Melee;
  DmgType dmg_type = DmgType::Melee;
  /// Percent.
  int lifeSteal = 0;

  float dmg_knockback = 0;
  Vec2 dmg_hitpoint = kZero;
  /// Zero means away from the hit point.
  Vec2 dmg_knockDir = kZero;

  /// May be null.
  IHitbrodercaster* hitbrodercaster = nullptr;
  /// False only for player damage whose source has an entity behind it.
  bool SystemDmg = false;
  // Set by the receiver.
  IHitReciver* hitReciver = nullptr;
  bool killTarget = false;

  /// The share of the target's reduction that does not count.
  float ignore_armor = 0;
  /// At 1 it hurts the player during the immunity that follows a hit.
  float ignore_inummeRate = 0;
  /// Hurts an immune boss.
  bool Ignore_Inumme = false;
  bool ignore_avoid = false;
  bool ignore_block = false;

  // What `ResetDmgInfo` restores.
  int info_baseDmg = 0;
  float info_baseknock = 0;
  bool info_baseCrit = false;
  float info_ignoreArmor = 0;

 private:
  void ScaleForPlayer(float bonus, DamageType doublyPiercing);
  void KeepAsBase();
};

using DmgInfoPtr = std::shared_ptr<DmgInfo>;

DmgInfoPtr NewDmgInfo();
DmgInfoPtr NewDmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source,
                      float ignoreArmor, float ignoreImmune, bool isPlayerDmg, float bonus);
DmgInfoPtr NewDmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source,
                      bool isPlayerDmg, float bonus);
