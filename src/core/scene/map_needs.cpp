/*
 * Constructing a MapNeeds adds one entry per component to a shared list, which is made on first
 * use.
 */
#include "core/scene/map_needs.h"

MapNeeds::MapNeeds(std::string_view script, std::initializer_list<std::string_view> components, std::string_view when) {
  for (const std::string_view component : components) Registered().push_back({script, component, when});
}

std::vector<MapNeeds::Need>& MapNeeds::Registered() {
  static std::vector<Need> needs;
  return needs;
}
