/*
 * Keeps a sorted map from class name to maker, which registration fills and creation reads.
 */
#include "engine/base/factory.h"

#include <map>

namespace {

// Built on first use, because `REGISTER_CLASS` registers during static initialization, whose order
// between files is not fixed.
std::map<std::string_view, ObjectMaker>& Makers() {
  static std::map<std::string_view, ObjectMaker> makers;
  return makers;
}

}  // namespace

// A duplicate name keeps its first maker and gives false. Only the view is stored, so its text
// must outlive the map.
bool RegisterClass(std::string_view name, ObjectMaker maker) { return Makers().emplace(name, maker).second; }

bool IsRegisteredClass(std::string_view name) { return Makers().contains(name); }

std::vector<std::string_view> RegisteredClasses() {
  std::vector<std::string_view> names;
  for (const auto& [name, maker] : Makers()) names.push_back(name);
  return names;
}

std::unique_ptr<Object> CreateObject(std::string_view className) {
  const auto found = Makers().find(className);
  return std::unique_ptr<Object>(found == Makers().end() ? nullptr : found->second());
}
