#pragma once

#include <string>
#include <vector>

#include "engine/assets/content.h"

/// What a kind of tower is at one level, on one kind of base, before any bonus.
struct TowerLevel {
  std::string name, description;
  int attack = 0;
  float interval = 0;
  float knock = 0;
  int bullets = 0;
  /// Hundredths of a unit.
  int range = 0;
  /// The chance of the kind's status effect, in percent.
  int specialRate = 0;
  /// The shop points that it takes to reach this level, and those that a sale gives back.
  int price = 0;
  int refund = 0;
};

/// One kind of tower. Each list has an entry per level, and a twin for towers on a powered base.
class TowerScobj final : public Config {
 public:
  /// A tower's template has this many looks.
  static constexpr int kLooks = 3;

  void Describe(Fields& fields) override;

  /// `level` counts from 1, and is held to those that there are.
  TowerLevel At(int level, bool powered) const;

  /// Charges the price of level `lv` + 1, if the player has it and may own another of this kind.
  bool CheckCanBuyThis(int lv, bool powered) const;

  /// The class name, and the prefix of its assets' names.
  std::string TowerID;
  /// How many may stand at once; unlimited below 1.
  int MaxLimitedCount = -1;
  int MaxLevel = kLooks;
  /// How much the tower's bonuses count.
  float dmgBouns = 1, spdBouns = 1, rangeBouns = 1;
  /// The shortest interval.
  float minSpd = 0;
  /// The class names of the specials that it can draw.
  std::vector<std::string> PTag;

 private:
  std::vector<std::string> Name, PoweredName, Description, PoweredDescription;
  std::vector<int> Attack, PoweredAttack, Bullet, PoweredBullet, Range, PoweredRange, SpecialRate, PowerdSpecialRate;
  std::vector<float> AtkInterval, PoweredInterval, Knock, PoweredKnock;
  std::vector<int> RequirePt, PoweredRequirePt, SellPt, PoweredSellPt;
};
