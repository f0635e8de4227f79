/*
 * Registers a skill's texts, timing and bar colours as loadable fields, and lets the current
 * language choose among the three versions of its name and description.
 */
#include "player/skills/skill_config.h"

#include "engine/assets/fields.h"
#include "game/records/language.h"

// A field that is missing from these lists keeps its default from the header.
void SkillScobj::Describe(Fields& fields) {
  FIELDS(Skill_Name, Skill_Name_en, Skill_Name_zh_tw, Skill_Description, Skill_Description_en, Skill_Description_zh_tw);
  FIELDS(Skill_CD, Skill_CD_up_perlv, Skill_Duration, Skill_Duration_up_perlv);
  FIELDS(Skill_charging_start_color, Skill_charging_end_color, Skill_using_color);
}

std::string SkillScobj::GetSkillName() const { return Localized(Skill_Name, Skill_Name_en, Skill_Name_zh_tw); }

std::string SkillScobj::GetSkillDes() const {
  return Localized(Skill_Description, Skill_Description_en, Skill_Description_zh_tw);
}

REGISTER_CLASS(SkillScobj);
