/*
 * Fills the settings from engine.yaml when they are constructed, through the same field reader as
 * assets, and then checks page names against the atlas and layer numbers against their range.
 */
#include "engine/assets/engine_settings.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/assets/library.h"
#include "engine/assets/sprite.h"

EngineSettings::EngineSettings() {
  const Data file = ParseContentFile("engine.yaml");
  Read({file, "the engine's settings"}, *this);
}

void EngineSettings::Describe(Fields& fields) {
  FIELDS(layers, sortingLayers, sortedByY, litLayers, actorLayer, effectLayer, crowdLayer, solidLayers, scenePages);
  fields.Check(scenePages.Contains(kOtherScenes), "scenePages", "needs an entry for \"Others\"");
  // A misspelt page would only be loaded late, when first drawn. `$name` stands for pages named in play.
  for (const auto& [scene, pages] : scenePages) {
    for (const std::string& page : pages) {
      fields.Check(page.starts_with('$') || std::ranges::find(AtlasPages(), page) != AtlasPages().end(), "scenePages",
                   "names a page that the atlas does not have");
    }
  }
  for (auto& [name, layer] : layers) {
    fields.Check(layer >= 0 && layer < kLayerCount, "layers", "numbers run from 0 to 31");
    // The number is brought into range even after the report, 40 becoming 31 and -1 becoming 0, so
    // `ReadLayer` hands out no other.
    layer = std::clamp(layer, 0, kLayerCount - 1);
  }
}
