#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct FieldValue;

/// A baked effect ("sound/<name>.wav" under `AssetFolder`) or piece of music ("music/<name>.ogg").
struct Sound {
  std::string name;
  std::filesystem::path file;
  /// In seconds, from the file's header.
  float length = 0;
  bool music = false;
};

/// An effect, or else a piece of music; null when there is neither. Sounds last as long as the process.
const Sound* FindSound(std::string_view name);
/// The same, but a missing sound is logged as an error.
const Sound* NeedSound(std::string_view name);

void Read(const FieldValue& value, const Sound*& field);
