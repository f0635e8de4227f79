#pragma once

#include <optional>
#include <string>

#include "combat/buffs/buff_id.h"

/// A chance to apply a buff, as a description words it.
struct Effect {
  /// When it happens, in Chinese and in English.
  std::string effect_trigger_key, effect_trigger_key_en;
  std::optional<BuffId> effect_change_stat_tag;
  /// Percent.
  int effect_chance = 0;
  int effect_level = 0;
  int effect_duration = 0;
};
