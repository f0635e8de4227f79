#pragma once

#include <vector>

#include "combat/model/stat_name.h"
#include "engine/scene/component.h"

/// Food on the ground, which heals the player who walks over it and raises some stats for good.
class DropHeal final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnFrame() override;

 private:
  /// A share of the maximum health.
  float HealValue = 0.1f;
  /// The maximum health rises by half of it.
  int MinHealValue = 1;
  std::vector<::StatName> StatName;
  std::vector<int> Value;
};
