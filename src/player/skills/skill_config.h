#pragma once

#include <string>

#include "engine/assets/content.h"
#include "engine/base/color.h"

/// The texts, timing and bar colours of one skill, named as its class plus "_sc".
class SkillScobj final : public Config {
 public:
  void Describe(Fields& fields) override;

  /// In the current language.
  std::string GetSkillName() const;
  std::string GetSkillDes() const;

  std::string Skill_Name, Skill_Name_en, Skill_Name_zh_tw;
  std::string Skill_Description, Skill_Description_en, Skill_Description_zh_tw;

  /// Seconds. The second is added once, whatever the level.
  float Skill_CD = 0;
  float Skill_CD_up_perlv = 0;
  /// Seconds at the card's level 1, and more for each further level.
  float Skill_Duration = 0;
  float Skill_Duration_up_perlv = 0;

  Color Skill_charging_start_color;
  Color Skill_charging_end_color;
  Color Skill_using_color;
};
