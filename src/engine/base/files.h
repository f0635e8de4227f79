#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

/// Larger than any file that the game reads whole.
constexpr std::size_t kLargestReadFile = std::size_t{256} << 20;

/// All of a regular file's bytes. Nothing when it cannot be read, is not a regular file (a folder, a pipe, a device),
/// or holds more than `limit` bytes, which is found out without reading them. A symbolic link is followed.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t limit = kLargestReadFile);
