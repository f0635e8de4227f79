/*
 * Opens itself to the magnet as soon as it is enabled; it moves by the step it is given but ages
 * by the clock.
 */
#include "combat/pickups/soul.h"

#include "core/geometry/layers.h"
#include "engine/assets/fields.h"
#include "engine/scene/clock.h"

void collect_soul::Describe(Fields& fields) {
  Collectable::Describe(fields);
  FIELDS(Spd, exsitTime);
}

void collect_soul::OnEnable() { Appear(Defult_Layer::Layer_Collections); }

void collect_soul::OnUpdate(float deltaTime) { HomeOrAge(Spd, exsitTime, deltaTime, Clock::Delta()); }

REGISTER_CLASS(collect_soul);
