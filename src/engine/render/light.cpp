/*
 * Lights list themselves with the current stage while enabled. The list holds bare pointers, so a
 * light must be disabled before it is destroyed.
 */
#include "engine/render/light.h"

#include "engine/assets/fields.h"
#include "engine/render/stage.h"

void Light::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(color, intensity);
}

void Light::OnEnable() { Stage::Current().lights.push_back(this); }

void Light::OnDisable() { std::erase(Stage::Current().lights, this); }

void PointLight::Describe(Fields& fields) {
  Light::Describe(fields);
  FIELDS(innerRadius, outerRadius);
}

REGISTER_CLASS(AmbientLight);
REGISTER_CLASS(PointLight);
