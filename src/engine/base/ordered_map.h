#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// A map that keeps the order of insertion, for tables whose order a player can see. Made for up to a few hundred
/// entries: a lookup is a scan. Inserting or erasing invalidates pointers to the values.
template <class Key, class Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  /// Null when absent.
  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  const Value* Find(const Key& key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }

  bool Contains(const Key& key) const { return Find(key) != nullptr; }

  /// A copy of the value, or `fallback` when absent.
  Value Get(const Key& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  /// Appends a default value when absent.
  Value& operator[](const Key& key) {
    Value* value = Find(key);
    return value ? *value : entries_.emplace_back(key, Value{}).second;
  }

  /// False, changing nothing, when the key is already there.
  bool Add(Key key, Value value) {
    if (Contains(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  bool Erase(const Key& key) {
    const auto found = std::find_if(begin(), end(), [&](const Entry& entry) { return entry.first == key; });
    if (found == end()) return false;
    entries_.erase(found);
    return true;
  }

  /// By position, for walks during which the map may change.
  Entry& At(int index) { return entries_[index]; }
  const Entry& At(int index) const { return entries_[index]; }

  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};
