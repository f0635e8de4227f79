#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

/// What a run's scripts take for granted in the scene of any map: a component of a class, which they reach without a
/// check. It is declared beside the code that relies on it, and the content check demands it of every map, so that a
/// map that lacks it is reported before it can be played:
///
///     const MapNeeds kNeeds("DropItem", {"StoreMgr", "UIManager"});
class MapNeeds {
 public:
  struct Need {
    std::string_view script;
    std::string_view component;
  };

  /// Only at namespace scope, with literals.
  MapNeeds(std::string_view script, std::initializer_list<std::string_view> components);

  static const std::vector<Need>& All() { return Registered(); }

 private:
  static std::vector<Need>& Registered();
};
