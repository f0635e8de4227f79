#pragma once

#include <vector>

#include "engine/assets/fields.h"
#include "engine/base/ordered_map.h"

/// A map whose stored form is two parallel lists, `{keys: [a, b], values: [1, 2]}`. A repeated key keeps its last
/// value.
template <class TKey, class TValue>
class SerializedDictionary : public OrderedMap<TKey, TValue> {
 public:
  void Describe(Fields& fields) {
    FIELDS(keys, values);
    fields.Check(keys.size() == values.size(), "values", "needs one entry for each key");
    this->clear();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) (*this)[keys[i]] = values[i];
  }

  /// Brings the two lists up to date with the entries.
  void PrepareToStore() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  std::vector<TKey> keys;
  std::vector<TValue> values;
};
