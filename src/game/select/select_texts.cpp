/*
 * Puts together the strings of the select page from the configs, the run's bonuses and the save.
 * Nothing is cached, so the page has to ask again after a change of character, class, coins or
 * language.
 */
#include "game/select/select_texts.h"

#include "combat/model/base_stat.h"
#include "combat/model/stat_config.h"
#include "core/custom_colors.h"
#include "engine/base/format.h"
#include "game/hub/game_manager.h"
#include "game/records/save_data.h"
#include "game/registry/stat_names.h"
#include "game/select/run_choice.h"
#include "items/item/item.h"
#include "player/skills/skill_config.h"

namespace {

std::string Green(const std::string& text) { return CustomColors::ColorfulText(text, CustomColors::color_Green); }
std::string Red(const std::string& text) { return CustomColors::ColorfulText(text, CustomColors::color_Red); }

std::string Section(const std::string& title, const std::string& body) { return title + "\n" + body + "\n"; }

// `share` is a fraction, so 0.25 is shown as 25 percent with a plus. A negative one brings its own
// minus. The two spaces at the end part it from the next bonus, as `ClassText` puts them all on
// one line.
std::string Bonus(const std::string& name, float share) {
  return name + (share > 0 ? " +" : " ") + F1(share * 100) + "%  ";
}

}  // namespace

std::string CharacterText(const BaseStatScobj& character) {
  std::string text = Localized(character.Stat_des, character.Stat_des_en) + "\n";
  // The skill is filed under the character's own id. Without one, the text ends after the
  // description.
  if (const SkillScobj* skill = GameMgr::Instance().playerSkillDic.Get(character.Stat_ID)) {
    text += Section(Localized(skill->Skill_Name, skill->Skill_Name_en),
                    Localized(skill->Skill_Description, skill->Skill_Description_en));
  }
  return text;
}

std::string ClassText(int classIndex) {
  const GameMgr& game = GameMgr::Instance();
  const BaseStatScobj& style = ClassConfig(classIndex);
  std::string text = Section(style.GetPlayerName(), style.GetPlayerDes());
  for (int i = 0; i < Count(style.UpExtraNames); ++i) {
    text += Bonus(game.statName->GetExtraStatName(style.UpExtraNames[i]), style.UpExtraValues[i]);
  }
  for (int i = 0; i < Count(style.UpCardName); ++i) {
    text += Bonus(StatNameDic::GetCardName(style.UpCardName[i]), style.UpCardValues[i]);
  }
  if (const auto weapon = game.itemDics.Get(ClassWeapon(classIndex))) {
    text += "\n" + Section(weapon->GetItemName(), weapon->GetItemLibraryDes());
  }
  return text;
}

// `powerUpStat` must not hold the class's bonuses yet, as they are added here separately; after
// `RunChoice::Commit` they would count twice. With 10 from the character, 3 from upgrades and -2
// from the class, the text is "11" and a red "(-2)". With no class bonus it is just "13".
std::string StatText(StatName stat, const BaseStatScobj& character, int classIndex) {
  const int bonus = ClassConfig(classIndex).GetStatValue(stat);
  const int upgrades = GameMgr::Instance().powerUpStat->GetStatValue(stat);
  const std::string total = std::to_string(character.GetStatValue(stat) + upgrades + bonus);
  if (bonus == 0) return total;
  const std::string share = Format("({0:+})", bonus);
  return total + (bonus > 0 ? Green(share) : Red(share));
}

std::string PriceText(const BaseStatScobj& character) {
  const int coins = SaveDataManager::Instance().Coin();
  const std::string text = Format("{0}/{1}", coins, character.UnLockCoin);
  // The same comparison as in `BuyCharacter`: 300 coins against 500 is red, while an exact 500 is
  // green.
  return coins < character.UnLockCoin ? Red(text) : Green(text);
}
