#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "playtest/report.h"

/// Times frames with that many enemies alive and that many extra shots in flight, round a fully armed player. With a
/// `paint` size, the frames are also painted in a real window of that size, and timed.
Report Bench(int enemies, int shots, std::optional<Vec2i> paint = {});

/// What each attacking item deals at its top level, alone against the same crowd, on average over `seeds` runs from
/// `firstSeed` on (a seed sets the run and where the crowd comes in), with the lowest and highest run beside it as
/// ratios to the median. `only`, when not empty, limits the table to those items, and the median to theirs.
Report DamageTable(int firstSeed, int seeds, const std::vector<std::string>& only = {});
