/*
 * Keeps the enabled cameras in a list on the current stage whose last entry is the main one, so
 * disabling it hands the view back to the camera enabled before it.
 */
#include "engine/render/camera.h"

#include "engine/assets/fields.h"
#include "engine/render/stage.h"

namespace {

View ViewFrom(Vec2 centre, float halfHeight) {
  const float scale = kCanvasSize.y / 2 / halfHeight;
  // The offset puts `centre` at the canvas's middle, since a point maps to itself times scale plus
  // offset.
  return {scale, kCanvas.Centre() - centre * scale};
}

}  // namespace

Camera* Camera::Main() {
  const std::vector<Camera*>& cameras = Stage::Current().cameras;
  return cameras.empty() ? nullptr : cameras.back();
}

View Camera::MainView() { return Main() ? Main()->CurrentView() : ViewFrom(kZero, kDefaultHalfHeight); }

View Camera::CurrentView() const { return ViewFrom(node->Position(), halfHeight); }

void Camera::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(halfHeight, background);
  fields.Check(halfHeight > 0, "halfHeight", "must be above 0");
}

void Camera::OnEnable() { Stage::Current().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Stage::Current().cameras, this); }

REGISTER_CLASS(Camera);
