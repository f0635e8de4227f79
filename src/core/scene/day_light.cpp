/*
 * Each frame colours the light by the run's clock, blending the two colours whose times lie around
 * it.
 */
#include "core/scene/day_light.h"

#include "engine/assets/fields.h"
#include "engine/render/light.h"

void LightCtrl::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(NoonColor, AfterNoonColor, EveningColor, MidNightColor, MorningColor, AfterNoon, Evening, MidNight, Morning);
  // Rising times give every blend a span above 0, and let ColorAt choose by the first time not yet
  // reached.
  const bool rising = 0 < AfterNoon && AfterNoon < Evening && Evening < MidNight && MidNight < Morning;
  fields.Check(rising, "AfterNoon", "and the times after it must rise");
}

void LightCtrl::OnFrame() {
  if (Light* light = node->Get<Light>()) light->color = ColorAt(timer);
}

// With the default times, 240 seconds lies 60 into the 120 between AfterNoon and Evening, half way
// between their colours.
Color LightCtrl::ColorAt(float runSeconds) const {
  const auto blend = [runSeconds](int start, Color from, int end, Color to) {
    return Lerp(from, to, Share(runSeconds - start, end - start));
  };
  if (runSeconds < AfterNoon) return blend(0, NoonColor, AfterNoon, AfterNoonColor);
  if (runSeconds < Evening) return blend(AfterNoon, AfterNoonColor, Evening, EveningColor);
  if (runSeconds < MidNight) return blend(Evening, EveningColor, MidNight, MidNightColor);
  return blend(MidNight, MidNightColor, Morning, MorningColor);
}

REGISTER_CLASS(LightCtrl);
