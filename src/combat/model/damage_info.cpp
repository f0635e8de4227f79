/*
 * Builds hit records and lets one record be used on several targets. Both constructors end by
 * taking a snapshot of damage, knock-back, crit and armour ignore, which `ResetDmgInfo` copies
 * back. For player damage `ScaleForPlayer` runs before the snapshot, so a reset returns to the
 * scaled numbers.
 */
#include "combat/model/damage_info.h"

#include "enemies/manager/enemy_manager.h"
#include "game/hub/game_manager.h"
#include "player/character/player.h"

DmgInfo::DmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source, float ignoreArmor,
                 float ignoreImmune, bool isPlayerDmg, float bonus)
    : DmgInfo(damage, crit, knockback, tag, source, false, bonus) {
  ignore_armor = ignoreArmor;
  ignore_inummeRate = ignoreImmune;
  if (isPlayerDmg) ScaleForPlayer(bonus, DamageType::Melee);
  // Replaces the snapshot that the short form took before the armour ignore and the scaling were
  // set.
  KeepAsBase();
}

DmgInfo::DmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source, bool isPlayerDmg,
                 float bonus)
    : dmg_dmg(damage),
      dmg_crit(crit),
      dmg_tag(tag),
      dmg_knockback(knockback),
      hitbrodercaster(source),
      SystemDmg(true) {
  if (isPlayerDmg) ScaleForPlayer(bonus, DamageType::Minion);
  KeepAsBase();
}

// With 20 damage, a type multiplier of 1.5, a run value of 2 and a `bonus` of 0.5, the damage
// becomes 30, then 30 * (1 * 0.5 + 1) = 45. Without a run it stays as it was.
void DmgInfo::ScaleForPlayer(float bonus, DamageType doublyPiercing) {
  if (const EnemyCtrl* run = EnemyCtrl::Instance()) {
    const int typed = Cut(run->GetTypeDmg(dmg_tag) * dmg_dmg);
    dmg_dmg = Cut(typed * ((run->GetSpecialValue(ExtraStat::DamageBouns) - 1) * bonus + 1));
  }
  const Rouge_Player* player = GameMgr::Instance().player;
  const int piercing = player ? player->ProjPrecing() : 0;
  // Overwrites any value given to the constructor. With 4 piercing it is 0.4 for the doubled tag
  // and 0.2 for others.
  ignore_armor = dmg_tag == DamageType::Special ? 1 : piercing * (dmg_tag == doublyPiercing ? 0.1f : 0.05f);
  SystemDmg = !hitbrodercaster || !hitbrodercaster->HitSource();
}

void DmgInfo::KeepAsBase() {
  originalDmg = info_baseDmg = dmg_dmg;
  info_baseknock = dmg_knockback;
  info_baseCrit = dmg_crit;
  info_ignoreArmor = ignore_armor;
}

// Other fields, such as `killTarget`, keep what the last target left.
void DmgInfo::ResetDmgInfo() {
  dmg_dmg = info_baseDmg;
  dmg_knockback = info_baseknock;
  dmg_crit = info_baseCrit;
  ignore_armor = info_ignoreArmor;
}

DmgInfoPtr NewDmgInfo() { return std::make_shared<DmgInfo>(); }

DmgInfoPtr NewDmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source,
                      float ignoreArmor, float ignoreImmune, bool isPlayerDmg, float bonus) {
  return std::make_shared<DmgInfo>(damage, crit, knockback, tag, source, ignoreArmor, ignoreImmune, isPlayerDmg, bonus);
}

DmgInfoPtr NewDmgInfo(int damage, bool crit, float knockback, DamageType tag, IHitbrodercaster* source,
                      bool isPlayerDmg, float bonus) {
  return std::make_shared<DmgInfo>(damage, crit, knockback, tag, source, isPlayerDmg, bonus);
}
