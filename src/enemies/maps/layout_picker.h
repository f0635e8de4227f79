#pragma once

#include <vector>

#include "engine/scene/component.h"

/// Activates one of a map's layouts as the scene is built: a random one, or the barrier-free one if the player has
/// asked for that. They all start inactive.
class LayoutPicker : public Component {
 public:
  void OnCreate() override;

  std::vector<Node*> maps;
  Node* nobarrierMap = nullptr;
  Node* chosen = nullptr;

 protected:
  /// For the end of a `Describe`. The names are those that the layouts go by in the content.
  void CheckLayouts(const Fields& fields, const char* mapsField, const char* barrierFreeField) const;
};
