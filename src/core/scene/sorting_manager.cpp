/*
 * The node's children are read once, in Init, and then serve as parents by index.
 */
#include "core/scene/sorting_manager.h"

#include "engine/scene/node.h"

void SortingMgr::Init() { trParents = node->Children(); }

void SortingMgr::AddTransform(Node* transform, int layer) {
  if (!trParents.empty()) transform->SetParent(trParents[std::clamp(layer, 0, Count(trParents) - 1)]);
}

REGISTER_CLASS(SortingMgr);
