#include "combat/pickups/soul.h"

#include "core/geometry/layers.h"
#include "engine/assets/fields.h"

void collect_soul::Describe(Fields& fields) {
  Collectable::Describe(fields);
  FIELDS(Spd, exsitTime);
}

void collect_soul::OnEnable() { Appear(Defult_Layer::Layer_Collections); }

REGISTER_CLASS(collect_soul);
