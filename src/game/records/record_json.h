#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"

struct MyGameSettings;
struct SaveData;

// The stored form of the two records. Their keys must never change, or old saves are lost.

std::string ToJson(const SaveData& record);
std::string ToJson(const MyGameSettings& record);

/// Nothing unless the text is a JSON object. A key that is missing or of the wrong type keeps its default.
template <class Record>
std::optional<Record> FromJson(const std::string& text);

/// A table of counts. What is not a whole number is left out, and text that does not parse gives an empty table.
std::string ToJson(const OrderedMap<std::string, int>& counters);
OrderedMap<std::string, int> CountersFromJson(const std::string& text);
