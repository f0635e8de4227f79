#pragma once

#include <optional>

#include "engine/base/math.h"
#include "playtest/report.h"

/// Times frames with that many enemies alive and that many extra shots in flight, round a fully armed player. With a
/// `paint` size, the frames are also painted in a real window of that size, and timed.
Report Bench(int enemies, int shots, std::optional<Vec2i> paint = {});

/// What each attacking item deals at its top level, alone against the same crowd.
Report DamageTable();
