#pragma once

#include "combat/model/damage_info.h"

/// Holds a record through a strike on many targets, so that each gets what the first did. `ResetDmgInfo` would instead
/// go back to the values that the record was made with, and so lose a later change such as a blast's bonus.
class SavedHit {
 public:
  explicit SavedHit(DmgInfoPtr held)
      : record(std::move(held)), damage_(record->dmg_dmg), knockback_(record->dmg_knockback), crit_(record->dmg_crit) {}

  /// Call it after each target.
  void Restore() const {
    record->dmg_dmg = damage_;
    record->dmg_knockback = knockback_;
    record->dmg_crit = crit_;
  }

  const DmgInfoPtr record;

 private:
  int damage_ = 0;
  float knockback_ = 0;
  bool crit_ = false;
};
