/*
 * Keeps an on or off value and shows it through `mark`, before `changed` is told, so listeners
 * read the new state.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/assets/fields.h"

void Toggle::Describe(Fields& fields) {
  Control::Describe(fields);
  FIELDS(on, mark);
}

void Toggle::Set(bool value) {
  if (value == on) return;
  Show(value);
  changed(value);
}

void Toggle::Show(bool value) {
  on = value;
  if (mark) mark->SetActive(on);
}

REGISTER_CLASS(Toggle);
