#pragma once

#include <string>
#include <vector>

#include "engine/base/name.h"
#include "engine/base/ordered_map.h"
#include "engine/base/service.h"
#include "engine/scene/layers.h"

class Fields;

/// content/engine.yaml: what the game tells the engine about itself.
struct EngineSettings {
  EngineSettings();
  static const EngineSettings& Current() { return Service<EngineSettings>(); }

  void Describe(Fields& fields);

  /// Physics layers' numbers.
  OrderedMap<std::string, int> layers;
  /// From back to front.
  std::vector<std::string> sortingLayers;
  /// The sorting layers within which what is lower on the screen is drawn in front.
  std::vector<std::string> sortedByY;
  /// The sorting layers that lights and darkness affect.
  std::vector<std::string> litLayers;
  /// The sorting layers of sprites, and of lines, trails and particles, that name none.
  Name actorLayer, effectLayer;
  /// Bodies on this layer are pushed apart, and out of the colliders on `solidLayers`.
  std::string crowdLayer;
  std::vector<std::string> solidLayers;
  /// The atlas pages that each scene draws, by its name; `kOtherScenes` for all that are not named.
  OrderedMap<std::string, std::vector<std::string>> scenePages;
};

inline constexpr char kOtherScenes[] = "Others";
