#pragma once

#include <set>
#include <string>

#include "engine/assets/content.h"

/// Found under "Icon_" + id + "_sc". Its icons are "Icon_" + id, and the same followed by "1" until it is earned.
class AchievementScobj final : public Config {
 public:
  // clang-format off
  enum class GainAcType {
    KillEnemies, WinWithPlayer, WinCounter, LoseCounter, DealDmgCounter, BestDealDmg, BestDmgCounter, MoveDis, GainCoin,
    BestRecover, AcCounter
  };
  // clang-format on

  void Describe(Fields& fields) override;

  std::string AchievementID;
  GainAcType gainAcType = GainAcType::KillEnemies;
  /// The enemy of a `KillEnemies`, or the character of a `WinWithPlayer`.
  std::string SpecialID;
  int RequireValue = 1;
  std::string Name, NameEn, Des, DesEn;
};

/// Progress toward one goal, which is kept with the save.
class Achievement {
 public:
  explicit Achievement(const AchievementScobj& config);

  /// The ids of those that are earned.
  static std::set<std::string>& CompleteAc();
  /// Once at the end of each recorded run, after its reward is set.
  static void AdvanceAll(bool won);

  const std::string& ID() const { return achievementsc->AchievementID; }
  int GetPreValue() const { return preValue; }
  int GetMaxValue() const { return achievementsc->RequireValue; }
  bool GetCompelete() const { return hasCompelete; }
  /// "12.5 % ".
  std::string GetPercent() const;
  const std::string& GetAchievementName(bool isChinese) const;
  const std::string& GetAchievementDes(bool isChinese) const;

  /// Adds the run that has just ended: `v` is 1 for a win and 0 for a loss.
  void OnUpdate(int v);
  void CheckHasCompelete();

  const AchievementScobj* achievementsc;

 private:
  int ProgressAfterRun(bool won) const;
  void UpdateAc(int value);

  int preValue = 0;
  bool hasCompelete = false;
};
