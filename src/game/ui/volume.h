#pragma once

#include "engine/base/format.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"

/// Shows a volume from 0 to 1 on its slider and as a percentage.
inline void ShowVolume(Slider* slider, Text* percent, float volume) {
  slider->Show(volume);
  percent->Set(Format("{0}%", Cut(volume * 100)));
}
