/*
 * On creation this switches off each child and files it under its name for lookup; where two share
 * a name, the later one is kept, though both are hidden.
 */
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/node.h"

namespace {

/// Hides its children, and keeps them by name.
class EventEffectDic final : public Component {
 public:
  void OnCreate() override {
    for (Node* effect : node->Children()) {
      EventEffects[effect->name] = effect;
      effect->SetActive(false);
      LogInfo("Event effect {0}", effect->name.Text());
    }
  }

  OrderedMap<Name, Node*> EventEffects;
};
REGISTER_CLASS(EventEffectDic);

}  // namespace
