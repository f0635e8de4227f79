#pragma once

#include <optional>
#include <string>

struct MyGameSettings;
struct SaveData;

// The stored form of the two records. Their keys must never change, or old saves are lost.

std::string ToJson(const SaveData& record);
std::string ToJson(const MyGameSettings& record);

/// Nothing unless the text is a JSON object. A key that is missing or of the wrong type keeps its default.
template <class Record>
std::optional<Record> FromJson(const std::string& text);
