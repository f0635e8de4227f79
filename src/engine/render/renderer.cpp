/*
 * Ties a renderer to the current stage: enabling adds it, disabling removes it, and changed bounds
 * are reported by its slot.
 */
#include "engine/render/renderer.h"

#include "engine/assets/engine_settings.h"
#include "engine/assets/fields.h"
#include "engine/render/stage.h"
#include "engine/scene/node.h"

Renderer::Renderer() : sortingLayer(EngineSettings::Current().actorLayer) {}

void Renderer::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(sortingLayer, order, sortWith, visible);
  fields.Check(Stage::Current().LayerIndex(sortingLayer) >= 0, "sortingLayer", "is no sorting layer");
}

void Renderer::OnEnable() { Stage::Current().Add(*this); }

// Without a stage there is nothing to mark, so setters may call this before enabling.
void Renderer::Changed() {
  if (stage_) stage_->MarkChanged(slot_);
}

void Renderer::OnDisable() { Stage::Current().Remove(*this); }
