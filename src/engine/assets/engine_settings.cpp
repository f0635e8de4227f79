#include "engine/assets/engine_settings.h"

#include "engine/assets/fields.h"
#include "engine/assets/library.h"

EngineSettings::EngineSettings() {
  const Data file = ParseContentFile("engine.yaml");
  Read({file, "the engine's settings"}, *this);
}

void EngineSettings::Describe(Fields& fields) {
  FIELDS(layers, sortingLayers, sortedByY, litLayers, actorLayer, effectLayer, crowdLayer, solidLayers, scenePages);
  fields.Check(scenePages.Contains(kOtherScenes), "scenePages", "needs an entry for \"Others\"");
  for (auto& [name, layer] : layers) {
    fields.Check(layer >= 0 && layer < kLayerCount, "layers", "numbers run from 0 to 31");
    layer = std::clamp(layer, 0, kLayerCount - 1);
  }
}
