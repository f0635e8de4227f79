#pragma once

#include "engine/base/enum_array.h"

/// Every stat is a whole number, so factors and speeds are kept in hundredths.
enum class StatName {
  stat_max_hp,
  stat_attack,
  stat_armor,
  stat_crit_chance,   ///< Percent.
  stat_crit_damage,   ///< 150 is x1.5.
  stat_attack_speed,  ///< Hundredths.
  stat_move_speed,    ///< Hundredths of a unit a second.
  stat_dodge,         ///< Percent.
  stat_knockback,     ///< Hundredths.
  stat_attack_range,  ///< Hundredths.
  stat_luck,
  stat_life_regeneration,
  stat_proj_pirecing,
  stat_proj_count,
  stat_current_hp,
  stat_level,
  stat_size,           ///< Percent on top of 100.
  stat_knockback_def,  ///< Percent; 100 is never knocked back.
  stat_max_block_rate,
  stat_max_dodge_rate,
  stat_sprite_basescale,  ///< Percent.
};

inline constexpr int kStatCount = 21;

template <class T>
using StatTable = EnumArray<StatName, T, kStatCount>;

/// Every stat, in order.
inline constexpr std::array<StatName, kStatCount> kAllStats = [] {
  std::array<StatName, kStatCount> all{};
  for (int i = 0; i < kStatCount; ++i) all[i] = static_cast<StatName>(i);
  return all;
}();
