/*
 * Runs a component's hooks as its flag and its node's activity change, setting its state before
 * each hook so that re-entry repeats nothing.
 */
#include "engine/scene/component.h"

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"

void Component::Describe(Fields& fields) { FIELDS(enabled); }

void Component::SetEnabled(bool value) {
  enabled = value;
  Refresh();
}

void Component::Create() {
  if (created_ || IsDead()) return;
  created_ = true;
  OnCreate();
}

void Component::Refresh() {
  if (!enabled || !node->ActiveInScene() || stopped_) return Stop();
  if (running_ || !created_) return;
  running_ = true;
  // A component that overrides only `OnMoved` among the noted hooks is never queued for a start.
  if (!started_ && !awaitsStart_ && (hooks_ & ~kMoved)) {
    awaitsStart_ = true;
    Scene::Current().toStart_.push_back(this);
  }
  OnEnable();
}

void Component::Stop() {
  if (!running_) return;
  running_ = false;
  OnDisable();
}
