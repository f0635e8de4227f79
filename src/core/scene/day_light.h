#pragma once

#include "core/singletons.h"
#include "engine/base/color.h"

/// Takes its node's light from noon through the night to morning as the run's clock goes.
class LightCtrl final : public SingletonMonoDes<LightCtrl> {
 public:
  void Describe(Fields& fields) override;
  void OnFrame() override;

  /// The run's clock in seconds, which the HUD keeps up to date.
  float timer = 0;

 private:
  Color ColorAt(float runSeconds) const;

  Color NoonColor, AfterNoonColor, EveningColor, MidNightColor, MorningColor;
  /// When each colour is reached, in seconds of the run.
  int AfterNoon = 180;
  int Evening = 300;
  int MidNight = 600;
  int Morning = 900;
};
