#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// All of a file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
