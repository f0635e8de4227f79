/*
 * Gives each distinct text one index in a table shared by the whole process and never shrunk.
 */
#include "engine/base/name.h"

#include <deque>
#include <unordered_map>

namespace {

struct NameTable {
  /// A deque, because the keys of `indexes` point into it.
  std::deque<std::string> texts{""};
  // Index 0 is taken by the empty text, to match a default `Name`.
  std::unordered_map<std::string_view, int> indexes{{"", 0}};
};

NameTable& Names() {
  static NameTable table;
  return table;
}

}  // namespace

Name::Name(std::string_view text) {
  NameTable& table = Names();
  if (const auto found = table.indexes.find(text); found != table.indexes.end()) {
    index_ = found->second;
    return;
  }
  index_ = static_cast<int>(table.texts.size());
  // The key must view the table's own copy, since the caller's text may not last.
  table.indexes.emplace(table.texts.emplace_back(text), index_);
}

const std::string& Name::Text() const { return Names().texts[index_]; }
