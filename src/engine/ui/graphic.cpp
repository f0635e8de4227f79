/*
 * Describes the fields that images and texts have in common.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/fields.h"

void Graphic::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(color, blocks);
}
