#pragma once

#include "playtest/report.h"

/// Loads and cross-checks every asset.
Report CheckContent();
