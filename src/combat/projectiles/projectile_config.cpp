/*
 * Combines a projectile's balance fields with a shooter's stats, in general as a base plus a
 * weight times the stat. One set of overloads takes the stats as plain numbers; the other adds up
 * a config's and a shooter's through `Total`. The two sets differ in units and limits, so a result
 * of one cannot stand in for the other's.
 */
#include "combat/projectiles/projectile_config.h"

#include "combat/model/base_stat.h"
#include "combat/model/stat_config.h"
#include "engine/assets/fields.h"
#include "game/hub/game_manager.h"

namespace {

float Total(const BaseStatScobj& config, const BaseStat& stats, StatName stat) {
  return static_cast<float>(config.GetStatValue(stat) + stats.GetStatValue(stat));
}

void DescribePath(Fields& fields, std::string_view field, PoolKey& key) {
  std::string path;
  fields(field, path);
  // Content without a path leaves the key as it was.
  if (!path.empty()) key = PoolKey(path, "");
}

}  // namespace

void Proj_scobj::Describe(Fields& fields) {
  FIELDS(Proj_ID, Proj_Move_Type_Pos, Proj_move_spd, proj_exist_time, Proj_spriteScale, Rroj_lenth, Proj_scale,
         Proj_RotateSelf);
  DescribePath(fields, "Proj_HitImg", Proj_HitImg);
  DescribePath(fields, "Proj_HitParticalPath", Proj_HitParticalPath);
  FIELDS(Proj_dmg, Proj_dmg_up, Proj_dmg_modify, Proj_crit_chance, Proj_crit_chance_modify, Proj_crit_dmg,
         Proj_crit_dmg_modify, Proj_shoot_interval, Proj_shoot_interval_modify, Proj_shoot_interval_min, Proj_knockBack,
         Proj_knockBack_modify, Proj_pirecing, Proj_pirecing_modify, Proj_count, Proj_count_modify, Proj_count_max,
         Proj_range, Proj_range_modify);
}

// Rolls for the critical hit anew at each call and reports it in `crit`, so call it once per hit.
// With the default fields, attack 20 and level 4 give 10 + 5 + 20 = 35, and a critical hit with
// `critDmg` 0.4 doubles that to 70.
int Proj_scobj::GetDamage(float atk, int level, float critchance, float critDmg, int luck, bool& crit) const {
  crit = GameMgr::CheckBool((Proj_crit_chance + Proj_crit_chance_modify * critchance) * 100, luck);
  const float damage = Proj_dmg + Proj_dmg_up * level + Proj_dmg_modify * atk;
  return Cut(crit ? damage * (Proj_crit_dmg + Proj_crit_dmg_modify * critDmg) : damage);
}

int Proj_scobj::GetProjCount(int projcount) const {
  // The upper limit goes first and the floor of 1 last: by default 20 extra give 15, and -3 give
  // 1.
  return std::max(1, Cut(std::min(Proj_count_max, Proj_count + Proj_count_modify * projcount)));
}

int Proj_scobj::GetPirecing(int playerPirecing) const {
  return std::max(0, Cut(Proj_pirecing + Proj_pirecing_modify * playerPirecing));
}

float Proj_scobj::GetKnock(float knock) const { return Proj_knockBack + Proj_knockBack_modify * knock; }

int Proj_scobj::GetDamage(const BaseStatScobj& config, const BaseStat& stats) const {
  // Neither level nor critical hits count here, but the result is at least 1.
  return std::max(1, Cut(Proj_dmg + Proj_dmg_modify * Total(config, stats, StatName::stat_attack)));
}

int Proj_scobj::GetProjCount(const BaseStatScobj& config, const BaseStat& stats) const {
  const float extra = Proj_count_modify * Total(config, stats, StatName::stat_proj_count);
  return Cut(std::min(Proj_count_max, Proj_count + extra));
}

float Proj_scobj::GetPirecing(const BaseStatScobj& config, const BaseStat& stats) const {
  return std::trunc(Proj_pirecing + Proj_pirecing_modify * Total(config, stats, StatName::stat_proj_pirecing));
}

int Proj_scobj::GetKnock(const BaseStatScobj& config, const BaseStat& stats) const {
  // Only the base is scaled by 100, as the stat is already in hundredths: 0.6 and a stat of 15
  // give 75. Range and both crit getters work alike.
  return Cut(Proj_knockBack * 100 + Proj_knockBack_modify * Total(config, stats, StatName::stat_knockback));
}

float Proj_scobj::GetRange(const BaseStatScobj& config, const BaseStat& stats) const {
  return std::trunc(Proj_range * 100 + Proj_range_modify * Total(config, stats, StatName::stat_attack_range));
}

float Proj_scobj::GetSpd(const BaseStatScobj& config, const BaseStat& stats) const {
  // The stat is a percentage and the default weight is negative, so more attack speed shortens the
  // interval that this returns: 100 takes 1 down to 0.75, and 400 would reach 0 but stops at the
  // minimum, 0.1.
  const float change = Proj_shoot_interval_modify * 0.01f * Total(config, stats, StatName::stat_attack_speed);
  return std::max(Proj_shoot_interval_min, Proj_shoot_interval + change);
}

int Proj_scobj::GetCrit(const BaseStatScobj& config, const BaseStat& stats) const {
  return Cut(Proj_crit_chance * 100 + Proj_crit_chance_modify * Total(config, stats, StatName::stat_crit_chance));
}

int Proj_scobj::GetCritDmg(const BaseStatScobj& config, const BaseStat& stats) const {
  return Cut(Proj_crit_dmg * 100 + Proj_crit_dmg_modify * Total(config, stats, StatName::stat_crit_damage));
}

REGISTER_CLASS(Proj_scobj);
