#pragma once

#include <string_view>

#include "core/pool/plain_pool.h"

class Tower;

/// A lasting change to one tower, which draws one when it is built and one at each level.
class TowerSp : public ICollectable {
 public:
  virtual void OnAdd(Tower& /*tower*/) {}
  /// Undoes all that it has done to the tower.
  virtual void OnRemove(Tower& /*tower*/) {}
  /// After each attack that fired.
  virtual void OnShoot(Tower& /*tower*/) {}

  std::string_view GetTowerSpName() const { return name_; }
  std::string_view GetTowerSpDes() const { return description_; }

 protected:
  TowerSp(std::string_view name, std::string_view description) : name_(name), description_(description) {}

  /// Counts an attack. True for every `period`th, at which the count starts again.
  bool CountTo(int period) {
    ShootCounter = (ShootCounter + 1) % period;
    return ShootCounter == 0;
  }

  int ShootCounter = 0;

 private:
  std::string_view name_, description_;
};
