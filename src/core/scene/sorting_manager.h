#pragma once

#include <vector>

#include "core/singletons.h"

/// Groups spawned objects under its children: 0 for towers and statues, 1 for enemies.
class SortingMgr final : public SingletonMonoDes<SortingMgr> {
 public:
  void Init() override;

  /// `layer` is held to the children that there are.
  void AddTransform(Node* transform, int layer);

 private:
  std::vector<Node*> trParents;
};
