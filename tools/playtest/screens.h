#pragma once

#include <filesystem>

#include "playtest/report.h"

/// Writes a picture of every scene into `folder`, and reports the `files`.
Report WriteScreens(const std::filesystem::path& folder);
