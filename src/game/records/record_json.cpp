/*
 * Turns the two records and the tables of counts into JSON text and back. `Write` and `FromJson`
 * walk the same `ForEachKey` list, so a field is read under the key that it was written under. On
 * reading, the type of the field picks the `Take` that checks the value, and a refused value
 * leaves the field's default in place.
 */
#include "game/records/record_json.h"

#include <nlohmann/json.hpp>

#include "engine/base/numbers.h"
#include "game/records/save_data.h"
#include "game/records/settings.h"

namespace {

using Json = nlohmann::ordered_json;

// The keys are spelled out apart from the field names, so a field can be renamed while its string
// stays. A field that is not visited here is neither written nor read.
void ForEachKey(SaveData& record, auto visit) {
  visit("Coin", record.Coin);
  visit("PowerUpCostCoin", record.PowerUpCostCoin);
  visit("GameTime", record.GameTime);
  visit("WinSummary", record.WinSummary);
  visit("LoseSummary", record.LoseSummary);
  visit("PlayerID", record.PlayerID);
  visit("PlayerWinCount", record.PlayerWinCount);
  visit("PlayerLoseCount", record.PlayerLoseCount);
  visit("PowerUpID", record.PowerUpID);
  visit("PowerUpLevel", record.PowerUpLevel);
  visit("UnlockCharacters", record.UnlockCharacters);
}

void ForEachKey(MyGameSettings& record, auto visit) {
  visit("resolutionIndex", record.resolutionIndex);
  visit("BgmVolume", record.BgmVolume);
  visit("BgsVolume", record.BgsVolume);
  visit("OpenBgm", record.OpenBgm);
  visit("OpenBgs", record.OpenBgs);
  visit("OpenAutoMove", record.OpenAutoMove);
  visit("OpenFullScreen", record.OpenFullScreen);
  visit("OpenAutoSkill", record.OpenAutoSkill);
  visit("OpenDmgText", record.OpenDmgText);
  visit("GameFrameIndex", record.GameFrameIndex);
  visit("Language", record.Language);
  visit("GameDifficulty", record.GameDifficulty);
}

// Each leaves the field alone and gives false when the value is of another type.

bool Take(const Json& value, bool& field) {
  if (value.is_boolean()) field = value.get<bool>();
  return value.is_boolean();
}

// A number written as 2.0 is a float to the parser and is refused. The value goes through a double
// so that one too large for an int reaches `Cut` with its size intact.
bool Take(const Json& value, int& field) {
  if (value.is_number_integer()) field = Cut(value.get<double>());
  return value.is_number_integer();
}

// Whole numbers pass too, so a volume stored as 1 is read as 1.0.
bool Take(const Json& value, float& field) {
  if (value.is_number()) field = value.get<float>();
  return value.is_number();
}

bool Take(const Json& value, std::string& field) {
  if (value.is_string()) field = value.get<std::string>();
  return value.is_string();
}

// All or nothing: [3, "a"] gives false and leaves the field as it was, because the elements gather
// in a list of their own first.
template <class T>
bool Take(const Json& value, std::vector<T>& field) {
  if (!value.is_array()) return false;
  std::vector<T> list;
  for (const Json& element : value) {
    if (!Take(element, list.emplace_back())) return false;
  }
  field = std::move(list);
  return true;
}

// Takes a copy because `ForEachKey` wants a record that it may change.
std::string Write(auto record) {
  Json json;
  ForEachKey(record, [&](const char* key, const auto& field) { json[key] = field; });
  return json.dump();
}

}  // namespace

std::string ToJson(const SaveData& record) { return Write(record); }

std::string ToJson(const MyGameSettings& record) { return Write(record); }

template <class Record>
std::optional<Record> FromJson(const std::string& text) {
  // With exceptions off, text that does not parse, the empty text included, gives a discarded
  // value, which is not an object.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  Record record;
  ForEachKey(record, [&](const char* key, auto& field) {
    // The test comes first because `[]` on a const JSON object must not be given a missing key.
    if (json.contains(key)) Take(json[key], field);
  });
  return record;
}

// The template's body is in this file, so other files can link only to the records instantiated
// here.
template std::optional<SaveData> FromJson(const std::string&);
template std::optional<MyGameSettings> FromJson(const std::string&);

std::string ToJson(const OrderedMap<std::string, int>& counters) {
  // Starts as an object so that an empty table is written as {} and not as null.
  Json table = Json::object();
  for (const auto& [id, count] : counters) table[id] = count;
  return table.dump();
}

OrderedMap<std::string, int> CountersFromJson(const std::string& text) {
  OrderedMap<std::string, int> counters;
  const Json table = Json::parse(text, nullptr, false);
  if (!table.is_object()) return counters;
  for (const auto& [id, value] : table.items()) {
    if (int count = 0; Take(value, count)) counters[id] = count;
  }
  return counters;
}
