#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

/// What a run's scripts take for granted in the scene of any map: a component of a class, which they reach without a
/// check. It is declared beside the code that relies on it, and the content check demands it of every map, so that a
/// map that lacks it is reported before it can be played:
///
///     const MapNeeds kNeeds("DropItem", {"StoreMgr", "UIManager"});
///
/// Scripts that only run in some maps name what brings them in, a component of the map or of one of its bosses:
///
///     const MapNeeds kNeeds("the towers", {"TMod_MainManager"}, "TowerModPanelCtrl");
class MapNeeds {
 public:
  struct Need {
    std::string_view script;
    std::string_view component;
    /// Empty when every map needs it.
    std::string_view when;
  };

  /// Only at namespace scope, with literals.
  MapNeeds(std::string_view script, std::initializer_list<std::string_view> components, std::string_view when = {});

  static const std::vector<Need>& All() { return Registered(); }

 private:
  static std::vector<Need>& Registered();
};
