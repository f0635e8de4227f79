#pragma once

#include "player/skills/skill.h"

/// A skill that stores a charge with each cool-down, and may spend one while the next is still coming. Its card is
/// ready only when it is full.
class ChargeSkill : public Player_Skill {
 public:
  bool CheckUsing() const override { return charges_ > 0; }
  void OnCDUpdate(float deltaTime) override;

 protected:
  virtual int MaxCharges() const { return GetProj(levelUp() + 3); }
  /// The base spends a charge, if the settings say so.
  virtual void OnFullyCharged();

  void SpendCharge();
  /// For when there is room for more.
  void ResumeCharging() const;

  /// Whether the bar says "x0", or nothing.
  bool showsZero = false;
  /// Whether the bar starts again from empty after a charge that leaves room for more, or stays full.
  bool emptiesBar = true;

 private:
  void ShowCharges() const;

  int charges_ = 0;
};
