#pragma once

#include <string>

#include "combat/model/stat_name.h"
#include "core/pool/object_pool.h"
#include "engine/assets/content.h"

class BaseStat;
class BaseStatScobj;

/// The course of a flight. `none`, `bezier3` and `stop` stand still.
enum class ShotPath { none, line, sin, bezier2, bezier3, follow, stop };

/// A kind of projectile, at the resource path "ScriptableObject/Proj/<id>_sc".
class Proj_scobj final : public Config {
 public:
  using Proj_move_type_pos = ShotPath;

  void Describe(Fields& fields) override;

  // How the balance fields combine with a shooter's numbers.
  int GetDamage(float atk, int level, float critchance, float critDmg, int luck, bool& crit) const;
  int GetProjCount(int projcount) const;
  int GetPirecing(int playerPirecing) const;
  float GetKnock(float knock) const;

  // The same with a config's stats added to a shooter's. Knock-back, range and crit come in hundredths.
  int GetDamage(const BaseStatScobj& config, const BaseStat& stats) const;
  int GetProjCount(const BaseStatScobj& config, const BaseStat& stats) const;
  float GetPirecing(const BaseStatScobj& config, const BaseStat& stats) const;
  int GetKnock(const BaseStatScobj& config, const BaseStat& stats) const;
  float GetRange(const BaseStatScobj& config, const BaseStat& stats) const;
  float GetSpd(const BaseStatScobj& config, const BaseStat& stats) const;
  int GetCrit(const BaseStatScobj& config, const BaseStat& stats) const;
  int GetCritDmg(const BaseStatScobj& config, const BaseStat& stats) const;

  Name Proj_ID;
  /// A one-shot animation and a particle effect for its hits. Content gives whole resource paths, or none.
  PoolKey Proj_HitImg, Proj_HitParticalPath;

  // The flight.
  ShotPath Proj_Move_Type_Pos = ShotPath::line;
  float Proj_move_spd = 20;
  float proj_exist_time = 3;
  float Proj_spriteScale = 3;
  /// It hits along a ray this long or, below 0.05, in a circle of radius `Proj_scale`.
  float Rroj_lenth = 0.5f;
  float Proj_scale = 0;
  bool Proj_RotateSelf = false;

  // Balance: a base value, and the weight of the shooter's stat.
  float Proj_dmg = 10, Proj_dmg_up = 1.25f, Proj_dmg_modify = 1;
  float Proj_crit_chance = 0, Proj_crit_chance_modify = 1;
  float Proj_crit_dmg = 1.6f, Proj_crit_dmg_modify = 1;
  float Proj_shoot_interval = 1, Proj_shoot_interval_modify = -0.25f, Proj_shoot_interval_min = 0.1f;
  float Proj_knockBack = 0.6f, Proj_knockBack_modify = 1;
  float Proj_pirecing = 0, Proj_pirecing_modify = 1;
  float Proj_count = 1, Proj_count_modify = 1, Proj_count_max = 15;
  float Proj_range = 6, Proj_range_modify = 1;
};
