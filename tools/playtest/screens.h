#pragma once

#include <filesystem>

#include "playtest/report.h"

/// Writes a picture of every screen, panel and map into `folder`, in both languages, and reports the `files`.
Report WriteScreens(const std::filesystem::path& folder);
