#include "engine/platform/preferences.h"
#include "engine/scene/node.h"

namespace {

/// Shows its children from a save that failed until one succeeds.
class SaveWarning final : public Component {
  void OnFrame() override {
    for (Node* child : node->Children()) child->SetActive(Preferences::Current().LastSaveFailed());
  }
};
REGISTER_CLASS(SaveWarning);

}  // namespace
