#pragma once

#include "playtest/report.h"

/// Times frames with that many enemies alive and that many extra shots in flight, round a fully armed player.
Report Bench(int enemies, int shots);

/// What each attacking item deals at its top level, alone against the same crowd.
Report DamageTable();
